/*
 * Feeds template lines to the interpreter and compares the PCL they send, first command by command
 * and then for text advance, justification, fonts, field expansion and malformed input. Tables use
 * a new interpreter for each case, while the other tests share the fixture's interpreter in order
 * to see state carried from one call to the next. A headless console records the bell and the
 * message for unknown fonts. The last tests go through a real file to cover the splitting of long
 * lines.
 */
#include "laser/template_interpreter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kit/screen/video.h"
#include "laser/field_expansion.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

// Supplies a merge table of three lines, an all-zero report image and a console that can be
// inspected. Run returns only the bytes of its own lines, but the state they leave in interpreter_
// stays for the next Run.
class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest()
      : merge_(MergeTable::Parse("one\r\ntwo\r\nThree Oaks\r\n")),
        report_(8742, 0),
        interpreter_(merge_, report_) {
    UseConsole(console_);
  }

  // The PCL that the lines send, one after the other.
  std::string Run(std::initializer_list<std::string_view> lines) {
    StringOutput out;
    for (std::string_view line : lines) interpreter_.RunLine(line, out);
    return out.bytes();
  }

  HeadlessConsole console_{""};
  // merge_ and report_ must be declared before interpreter_, which refers to both; members are
  // built in this order and destroyed in reverse.
  MergeTable merge_;
  std::vector<uint8_t> report_;
  TemplateInterpreter interpreter_;
};

TEST_F(TemplateTest, CommandsSendTheirPcl) {
  struct Case {
    std::vector<std::string_view> lines;
    std::string_view pcl;
  };
  // Words match on their first letters, so PRINT and BOXES work but TEX and BO do not. Missing or
  // unreadable numbers count as 0. The last case, -0.001 inch, is -0.3 dots and must print as 0
  // without a minus sign.
  const Case kCases[] = {
      {{"TOP 24"}, "\x1B&l48d24e6D"},
      {{"PRIN"}, "\f"},
      {{"PRINT the page"}, "\f"},
      {{"HORI 1, 2, 3, 4"}, "\x1B*p300x600Y\x1B*c900a4b0P"},
      {{"VERT 1 2;3,5"}, "\x1B*p300x600Y\x1B*c5a900b0P"},
      {{"CURS 1.5, 2", "CALL 8000"}, "\x1B*p450x600Y\x1B&f8000y3X"},
      {{"FONT HCB7"}, "\x1B&l0O\x1B(0U\x1B(s1p6.96v0s3b12T"},
      {{"font hvb12"}, "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T"},
      {{"FONT CRB10"}, "\x1B&l0O\x1B(0U\x1B(s0p12.0000h9.8400v0s3b3T"},
      {{"CURS 1, 2", "text abc"}, "\x1B*p300x600Yabc"},
      {{"CURS 1, 2", "TEXT  abc"}, "\x1B*p300x600Y abc"},
      {{"   TEXTLINE abc"}, "\x1B*p0x0Yabc"},
      {{"TEX abc", "; a comment", "", "    ", "BO 1,1,1,1,1"}, ""},
      {{"GRAY 10", "PATT 3", "SPAC 0.5", "JUST RIGHT", "CURS 1,1"}, ""},
      {{"HORI"}, "\x1B*p0x0Y\x1B*c0a0b0P"},
      {{"HORI x, y, z"}, "\x1B*p0x0Y\x1B*c0a0b0P"},
      {{"BOXES 1, 1, 2, 3, 4"},
       "\x1B*p300x300Y\x1B*c900a4b0P\x1B*p300x300Y\x1B*c4a600b0P"
       "\x1B*p300x900Y\x1B*c904a4b0P\x1B*p1200x300Y\x1B*c4a600b0P"},
      {{"GRAY 10", "BOX 1, 1, 2, 3, 0"}, "\x1B*p300x300Y\x1B*c900a600b10g2P"},
      {{"PATT 2", "BOX 1, 1, 2, 3, 0"}, "\x1B*p300x300Y\x1B*c900a600b2g3P"},
      {{"CURS -0.001, 1", "TEXT a"}, "\x1B*p0x300Ya"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lines.front());
    // A shared interpreter would carry the font, cursor or gray level of one case into the next.
    TemplateInterpreter fresh(merge_, report_);
    StringOutput out;
    for (std::string_view line : c.lines) fresh.RunLine(line, out);
    EXPECT_EQ(out.bytes(), c.pcl);
  }
}

TEST_F(TemplateTest, TextAdvancesByTheSpacingFromTheSecondLineAfterCurs) {
  // The default spacing of 0.16667 inch is 50 dots, which gives rows 600, 650 and 700.
  EXPECT_EQ(Run({"CURS 1, 2", "TEXT a", "TEXT b", "TEXT c"}),
            "\x1B*p300x600Ya\x1B*p300x650Yb\x1B*p300x700Yc");
  // Continues from row 700: half an inch adds 150 dots. CURS then clears the advance, so e prints
  // exactly at the origin.
  EXPECT_EQ(Run({"SPAC 0.5", "TEXT d", "CURS 0, 0", "TEXT e"}), "\x1B*p300x850Yd\x1B*p0x0Ye");
}

TEST_F(TemplateTest, JustificationPlacesTextByTheFontWidths) {
  struct Case {
    std::vector<std::string_view> lines;
    std::string_view pcl;
  };
  // The centred case is 2400 - 37.5 = 2362.5, sent as 2363. MIDDLE is not a known word and leaves
  // RIGHT in force.
  const Case kCases[] = {
      // 1, 0, 0 are 25 dots each in HVB10: 2400 - 75.
      {{"FONT HVB10", "JUST RIGHT", "CURS 8, 1", "TEXT 100"}, "\x1B*p2325x300Y100"},
      {{"FONT HVB10", "JUST CENTER", "CURS 8, 1", "TEXT 100"}, "\x1B*p2363x300Y100"},
      // Wider than X: at the left edge.
      {{"FONT HVB10", "JUST RIGH", "CURS 0.1, 1", "TEXT 100"}, "\x1B*p0x300Y100"},
      // Two dots or less: X unchanged (a character outside 32-126 counts 0).
      {{"FONT HVB10", "JUST CENT", "CURS 1, 1", "TEXT \x01"}, "\x1B*p300x300Y\x01"},
      // Without a font the width is 0.
      {{"JUST RIGHT", "CURS 8, 1", "TEXT 100"}, "\x1B*p2400x300Y100"},
      {{"FONT HVB10", "JUST RIGHT", "JUST MIDDLE", "CURS 8, 1", "TEXT 100"}, "\x1B*p2325x300Y100"},
      {{"FONT HVB10", "JUST RIGHT", "JUST left", "CURS 8, 1", "TEXT 100"}, "\x1B*p2400x300Y100"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lines[1]);
    TemplateInterpreter fresh(merge_, report_);
    StringOutput out;
    for (std::string_view line : c.lines) fresh.RunLine(line, out);
    std::string pcl = out.bytes();
    // Drops the font selection sent ahead of the first cursor position, so the table needs only
    // the placed text.
    EXPECT_EQ(pcl.substr(pcl.find("\x1B*p")), c.pcl);
  }
}

TEST_F(TemplateTest, UnknownFontRingsAndKeepsTheFont) {
  Run({"FONT HVB8"});
  // The trailing blank makes "HVB10 " an unknown name too, hence two bells and no bytes.
  EXPECT_EQ(Run({"FONT Times", "FONT HVB10 "}), "");
  EXPECT_EQ(console_.Beeps(), 2);
  // 18 is the length of the message with its final blank.
  EXPECT_EQ(console_.Text(0, 0, 18), "Invalid Font Name ");
  EXPECT_EQ(interpreter_.state().font->name, "HVB8");

  SetCursor(26, 0);  // hidden: the message has no place, but the bell rings
  Run({"FONT none"});
  EXPECT_EQ(console_.Beeps(), 3);
}

TEST_F(TemplateTest, StateLastsAcrossTemplates) {
  // Font, justification and gray level are set in one Run and take effect in the next, as they
  // would from one template to another.
  Run({"FONT HVB10", "JUST RIGHT", "GRAY 5"});
  EXPECT_EQ(Run({"CURS 8, 1", "TEXT 100", "BOX 0, 0, 1, 1, 0"}),
            "\x1B*p2325x300Y100\x1B*p0x0Y\x1B*c300a300b5g2P");
}

TEST_F(TemplateTest, TextExpandsFields) {
  EXPECT_EQ(Run({"TEXT @FIELD(3)x"}), "\x1B*p0x0YThree Oaksx");
  // The closing parenthesis is dropped only when it directly follows the number. Here the text
  // after the 3 is printed as it stands.
  EXPECT_EQ(Run({"CURS 0,0", "TEXT @FIELD(3 x)"}), "\x1B*p0x0YThree Oaks x)");
}

TEST_F(TemplateTest, BadLinesNeverFail) {
  const std::string long_text = "TEXT " + std::string(2000, 'w');
  // Covers overlong text, a number too large for a float, commands without arguments and offsets
  // outside the report. The result is searched for key parts, not compared whole.
  std::string pcl = Run({long_text, "HORI 99999999999999999999999999999999999999999999, 1e5, ,", "FONT",
                         "CALL", "TOP -99999999", "@DATA(99999)", "TEXT @DATA(99999)@DATA(-1)"});
  // Together with the next check this fixes the longest run of expanded text at exactly 199
  // characters.
  EXPECT_NE(pcl.find(std::string(199, 'w')), std::string::npos);
  EXPECT_EQ(pcl.find(std::string(200, 'w')), std::string::npos);
  // The margin value is limited to the 16-bit range, so -99999999 arrives as -32768.
  EXPECT_NE(pcl.find("\x1B&l48d-32768e6D"), std::string::npos);
  EXPECT_NE(pcl.find("-1)"), std::string::npos);
  // ReadInches caps the huge number at the largest float, and the conversion to dots is done in
  // double, so no infinity is printed.
  EXPECT_EQ(pcl.find("inf"), std::string::npos);
}

// Adds a template file in the temporary directory, removed after each test.
class TemplateFileTest : public TemplateTest {
 protected:
  std::string WriteTemplate(const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the interpreter opens it.
    std::ofstream(path_, std::ios::binary) << text;
    return path_.string();
  }
  // Also runs when no file was written; remove then just returns false.
  ~TemplateFileTest() override { std::filesystem::remove(path_); }

  // The process id keeps test processes that run at the same time from using the same file.
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("zeb_tpl_" + std::to_string(::getpid()));
};

TEST_F(TemplateFileTest, RunsEveryLineAndSplitsLongOnes) {
  // The second piece of the long line starts with "TEXT b".
  std::string long_line = "TEXT " + std::string(kTemplateLinePiece - 5, 'a') + "TEXT b\r\n";
  StringOutput out;
  // "TEXT " and 484 letters fill one piece of 489. Its text is cut to kExpandedTextMax, and b
  // follows one line lower, at 350. PRIN has no line end and must still run.
  ASSERT_TRUE(interpreter_.RunTemplate(WriteTemplate("CURS 1,1\r\n" + long_line + "PRIN"), out));
  EXPECT_EQ(out.bytes(), "\x1B*p300x300Y" + std::string(kExpandedTextMax, 'a') +
                             "\x1B*p300x350Yb\f");
}

TEST_F(TemplateFileTest, MissingFileSendsNothing) {
  StringOutput out;
  EXPECT_FALSE(interpreter_.RunTemplate(path_.string() + ".none", out));
  EXPECT_EQ(out.bytes(), "");
}

}  // namespace
}  // namespace zeb
