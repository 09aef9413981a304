/*
 * Prints the addendum in its laser and plain forms and compares the captured job byte for byte
 * with one built here, or checks its line count, or the page count, text and paper size of the PDF
 * made from it. Header, Heading and Line build the expected PCL of a laser page from vertical
 * positions that the tests add up themselves, while plain pages are measured by their newlines. A
 * test stores its printer setup before it prints the plain form. Captured output accumulates over
 * the prints of one test, so a second job has to be cut out of the whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "comments/laser_addendum.h"
#include "comments/plain_addendum.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_test_support.h"
#include "platform/pcl/pcl_test_support.h"

namespace zeb {
namespace {

class AddendumTest : public testing::PrinterTest {
 protected:
  // Replaces the page length and left margin in the setup named EXT_COMNT, from which the plain
  // form takes both. The values are narrowed to 16 bits, so they must fit there.
  void StoreSetup(int page_length, int left_margin) {
    PrinterSetup setup = DefaultPrinterSetup("EXT_COMNT");
    setup.SetPageLength(int16_t(page_length));
    setup.SetLeftMargin(int16_t(left_margin));
    Store(setup);
  }
};

// The fixed start of a laser page, the same on each page except for the "(cont.)" from page 2 on.
// It must match the printed bytes exactly, including the order of the escape sequences.
std::string Header(int page) {
  std::string pcl =
      "\x1B&l0O\x1B(0U\x1B(s0p12.0000h9.8400v0s0b130T"
      "\x1B&k9.7561H\x1B&a0H\x1B&a119V\x1B&l48D\x1B&l6E\x1B&l6D"
      "\x1B&l0O\x1B(8U\x1B(s0p10h12v0s0b3T"
      "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T"
      "\x1B&a2104H\x1B&a471VADDITIONAL COMMENTS";
  if (page > 1) pcl += "  (cont.)";
  pcl +=
      "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s3b125T"
      "\x1B&a4564H\x1B&a726VFile No."
      "\x1B*c20G\x1B*p5X\x1B*p318Y\x1B*c49A\x1B*c3550B\x1B*c2P"
      "\x1B*c20G\x1B*p5X\x1B*p318Y\x1B*c1A\x1B*c3550B\x1B*c0P"
      "\x1B*c20G\x1B*p53X\x1B*p318Y\x1B*c1A\x1B*c3550B\x1B*c0P"
      "\x1B*c20G\x1B*p5X\x1B*p318Y\x1B*c49A\x1B*c1B\x1B*c0P"
      "\x1B*c20G\x1B*p5X\x1B*p3868Y\x1B*c49A\x1B*c1B\x1B*c0P"
      "\x1B*c0G\x1B*p5X\x1B*p318Y\x1B*c4A\x1B*c3550B\x1B*c0P"
      "\x1B*c0G\x1B*p2380X\x1B*p318Y\x1B*c4A\x1B*c3550B\x1B*c0P"
      "\x1B*c0G\x1B*p5X\x1B*p318Y\x1B*c2379A\x1B*c4B\x1B*c0P"
      "\x1B*c0G\x1B*p5X\x1B*p3868Y\x1B*c2379A\x1B*c4B\x1B*c0P"
      "\x1B&l0O\x1B(0U\x1B(s1p6.0000v0s0b125T"
      "\x1B&a2174H\x1B&a9409V";
  pcl += kAddendumVendorLine;
  // The file number is fixed as A77, so a test that compares with this header must set a number
  // that trims to it. The font and column spacing selected here stay in force for the body lines
  // that follow.
  pcl += "\x1B(9210X\x1B&k9.800H\x1B&a4900H\x1B&a740VA77";
  return pcl;
}

// A heading switches to its own font and then back to the body font and spacing, which is why Line
// needs no font selection of its own.
std::string Heading(int y, std::string_view heading) {
  return "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s3b4T\x1B&a179H\x1B&a" + std::to_string(y) + "V" +
         std::string(heading) + "\x1B(9210X\x1B&k9.800H";
}

std::string Line(int y, std::string_view text) {
  return "\x1B&a179H\x1B&a" + std::to_string(y) + "V" + std::string(text);
}

// Body lines stand 120 units apart and a new heading 240 below the last line: 1220 + 240 = 1460. A
// '~' becomes a line of one blank between its neighbours, so "First~Second" takes three lines and
// "1~2~3" five.
TEST_F(AddendumTest, LaserPagesBreakBeforeAndInsideComments) {
  AddendumTexts texts;
  texts.file_number = "  A77 ";
  texts.comments[0] = "First~Second";
  texts.comments[1] = std::string(60, '~');  // 60 lines of one blank
  texts.comments[2] = "1~2~3";               // five lines do not fit above 3819
  texts.comments[3] = std::string(66, '~');  // line position 3918 at its 64th line
  PrintLaserAddendum(texts);

  std::string want = Header(1);
  want += Heading(860, "LEGAL DESCRIPTION: ") + Line(980, "First") + Line(1100, " ") +
          Line(1220, "Second");
  want += Heading(1460, "NEIGHBORHOOD COMMENTS: ");
  for (int i = 1; i <= 60; ++i) want += Line(1460 + 120 * i, " ");
  // The 60th blank line stands at 1460 + 7200 = 8660. The next section is moved whole to page 2
  // rather than split, so its heading starts again at 860.
  want += "\f" + Header(2);
  want += Heading(860, "SITE COMMENTS: ") + Line(980, "1") + Line(1100, " ") + Line(1220, "2") +
          Line(1340, " ") + Line(1460, "3");
  want += Heading(1700, "ADDITIONAL FEATURES: ");
  for (int i = 1; i <= 63; ++i) want += Line(1700 + 120 * i, " ");
  // The 66 blank lines split into 63 on page 2 and 3 here. A continued comment does not repeat its
  // heading, so its first line takes the heading's place at 860. The last page ends with a form
  // feed too.
  want += "\f" + Header(3) + Line(860, " ") + Line(980, " ") + Line(1100, " ");
  want += "\f";
  EXPECT_EQ(Printed(), want);
}

TEST_F(AddendumTest, PlainPagesAreFilledToTheirLengthWithTheMargin) {
  StoreSetup(20, 2);
  AddendumTexts texts;
  texts.file_number = " 123 ";
  texts.comments[0] = "First~Second";
  texts.comments[2] = "a~b~c~d";
  texts.comments[9] = "x";
  ASSERT_TRUE(PrintPlainAddendum(texts, false));

  // The 34 blanks follow the left margin of 2. Both titles are padded to 28 characters, which
  // keeps "File No." in the same column on each page.
  const std::string blank_34(34, ' ');
  auto heading = [&](std::string_view title) {
    return "  " + blank_34 + std::string(title) + "             File No. 123\r\n\r\n";
  };
  std::string want = heading("ADDITIONAL COMMENTS         ");
  want += "  LEGAL DESCRIPTION: \r\n  First\r\n   \r\n  Second\r\n";  // lines 4-7
  want += "\r\n  SITE COMMENTS: \r\n  a\r\n   \r\n  b\r\n   \r\n";    // 8-13
  // Blank lines fill the page to its stored length instead of a form feed: 2 newlines from the
  // heading, 4 and 6 from the sections and 8 here make 20. On the second page it is 2 + 3 + 3 +
  // 12.
  for (int line = 13; line <= 20; ++line) want += "\r\n";
  want += heading("ADDITIONAL COMMENTS  (cont.)");
  want += "  c\r\n   \r\n  d\r\n";                                // 4-6
  want += "\r\n  COMMENTS ON FINAL RECONCILIATION: \r\n  x\r\n";  // 7-9
  for (int line = 9; line <= 20; ++line) want += "\r\n";
  EXPECT_EQ(Printed(), want);
}

// With true as the second argument the form waits for a key first: Esc returns false and prints
// nothing, Enter goes on to print.
TEST_F(AddendumTest, PlainQuestionCanModifyTheSetupOrGiveUp) {
  Keys("{Esc}");
  AddendumTexts texts;
  texts.comments[0] = "text";
  EXPECT_FALSE(PrintPlainAddendum(texts, true));
  EXPECT_EQ(Printed(), "");
  Keys("{Enter}");
  EXPECT_TRUE(PrintPlainAddendum(texts, true));
  EXPECT_NE(Printed().find("LEGAL DESCRIPTION: "), std::string::npos);
}

TEST_F(AddendumTest, PageTooShortForALinePrintsOnDefaultPages) {
  StoreSetup(10, 0);
  AddendumTexts texts;
  texts.comments[0] = "text";
  ASSERT_TRUE(PrintPlainAddendum(texts, false));
  const std::string& printed = Printed();
  // One default page of 66 lines. Pages of the stored length 10 would have given a multiple of 10.
  EXPECT_EQ(size_t(std::count(printed.begin(), printed.end(), '\n')), 66u);
}

// Both forms of the addendum on the PDF printer: a page for each form feed
// of the job, and the comments in the text of their page.
TEST_F(AddendumTest, OnThePdfPrinterEachFormFeedIsAPageWithItsComments) {
  AddendumTexts texts;
  texts.file_number = "A77";
  texts.comments[0] = "Legal description first line~second line";
  // 70 blank lines and the text after them are more than one page holds, so the text lands behind
  // a page break in both forms.
  texts.comments[1] = std::string(70, '~') + "Neighborhood after the break";
  StoreSetup(66, 0);
  PrintLaserAddendum(texts);
  const std::string laser_job = Printed();
  ASSERT_TRUE(PrintPlainAddendum(texts, false));
  // The capture still begins with the laser job, so the plain job is what follows it.
  const std::string plain_job = Printed().substr(laser_job.size());
  StopCapture();

  const std::string laser_pdf = (dir_ / "LASER.PDF").string();
  ::setenv("ZEB_PRN", laser_pdf.c_str(), 1);
  PrintLaserAddendum(texts);
  ::unsetenv("ZEB_PRN");
  // The setup file goes together with its SQLite companion files, so that nothing of the setup
  // stored above is left when the new one, with a PDF as its device, is written.
  for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(dir_ / ("ZEBPSU.DAT" + std::string(side)));
  PrinterSetup setup = DefaultPrinterSetup("EXT_COMNT");
  setup.SetPageLength(66);
  setup.SetDevice("PLAIN.PDF");
  Store(setup);
  ASSERT_TRUE(PrintPlainAddendum(texts, false));

  const std::pair<std::string, std::string> runs[] = {{laser_job, laser_pdf},
                                                      {plain_job, (dir_ / "PLAIN.PDF").string()}};
  for (const auto& [job, pdf] : runs) {
    SCOPED_TRACE(pdf);
    // The plain form ends its pages by their length; the laser one by form feeds.
    const int feeds = job.find('\x1B') == std::string::npos
                          ? int(std::count(job.begin(), job.end(), '\n') + 65) / 66
                          : int(std::count(job.begin(), job.end(), '\f'));
    // The plain count rounds up to whole pages: 132 newlines give 197 / 66 = 2 and 133 give 3.
    // Fewer than two pages would leave the page break untested.
    ASSERT_GE(feeds, 2);
    EXPECT_EQ(pcl::test::PdfPageCount(pdf), feeds);
    // Words apart by one blank or more: the laser body's columns (its HMI)
    // are narrower than the Courier that stands in for its soft font here.
    std::string text = pcl::test::RunCommand("pdftotext -layout '" + pdf + "' -");
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
               text.end());
    EXPECT_NE(text.find("Legal description first line"), std::string::npos);
    EXPECT_NE(text.find("Neighborhood after the break"), std::string::npos) << text;
  }
}

// Both forms end their job with the line that says where it went; the
// laser form, composed for legal paper, prints on legal on the PDF printer.
TEST_F(AddendumTest, EachFormEndsWithWhereItPrintedAndTheLaserOneIsOnLegal) {
  AddendumTexts texts;
  texts.file_number = "A77";
  texts.comments[0] = "Legal description";
  StoreSetup(66, 0);
  ASSERT_TRUE(PrintPlainAddendum(texts, false));
  EXPECT_EQ(console().Text(24, 0, 14), "Printed to PRN");
  Keys("");
  PrintLaserAddendum(texts);
  EXPECT_EQ(console().Text(24, 0, 14), "Printed to PRN");
  StopCapture();

  const std::string pdf = (dir_ / "LASER.PDF").string();
  ::setenv("ZEB_PRN", pdf.c_str(), 1);
  PrintLaserAddendum(texts);
  ::unsetenv("ZEB_PRN");
  // At 72 points to the inch, 612 x 1008 is 8.5 x 14 inches, which is legal paper.
  EXPECT_EQ(pcl::test::RunCommand("pdfinfo '" + pdf + "' | grep 'Page size'"),
            "Page size:       612 x 1008 pts\n");
}

}  // namespace
}  // namespace zeb

