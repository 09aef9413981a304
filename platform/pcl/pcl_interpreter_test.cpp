#include "platform/pcl/pcl_interpreter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/pcl/pcl_test_support.h"

namespace zeb::pcl {
namespace {

using test::PagesOf;
using test::TextOf;

// The first character's place, in points from the logical page's corner.
struct Place {
  double x, y;
};
Place FirstCharacter(const Page& page) {
  const TextRun& run = page.texts.at(0);
  return {run.characters.at(0).x / kUnitsPerPoint, run.y / kUnitsPerPoint};
}

TEST(PclInterpreterTest, CursorMovesPlaceTextOnItsBaseline) {
  // Letter portrait: top margin half an inch (36 pt), 6 lines to the inch.
  const struct {
    std::string job;
    double x, y;  // points
  } cases[] = {
      {"A", 0, 36 + 9},                                  // first line at 3/4 of the line spacing
      {"\x1B&a720H\x1B&a1440VA", 72, 36 + 144},          // decipoints from the top margin
      {"\x1B*p300x600YA", 72, 36 + 144},                 // dots
      {"\x1B&l1E\x1B&a0VA", 0, 12},                      // one line of top margin
      {"\x1B&l0E\x1B&a0VA", 0, 0},
      {"\x1B&a10C\x1B&a2RA", 72, 36 + 24 + 9},           // columns and rows of 10 pitch, 6 lpi
      {"\x1B&a720H\x1B&a+360H\x1B&a-120HA", 96, 45},     // relative moves
      {"\x1B&a-71H\x1B&a0VA", 0, 36},                    // held at the logical page's edge
      {"\x1B*p100x100Y\x1B&f0S\x1B*p900x900Y\x1B&f1SA", 24, 36 + 24},  // push and pop
      {"\x1B&l8D\r\nA", 0, 36 + 6.75 + 9},               // 8 lines to the inch from the first line on
      {"AB\rC", 0, 45},                                  // CR back to the left margin
  };
  for (const auto& c : cases) {
    const auto pages = PagesOf(c.job);
    ASSERT_EQ(pages.size(), 1u) << c.job;
    const TextRun& last = pages[0].texts.back();
    const Place got{last.characters.back().x / kUnitsPerPoint, last.y / kUnitsPerPoint};
    EXPECT_NEAR(got.x, c.x, 0.1) << c.job;
    EXPECT_NEAR(got.y, c.y, 0.1) << c.job;
  }
}

TEST(PclInterpreterTest, FontsAreChosenByTheirAttributes) {
  const struct {
    std::string job;
    Family family;
    bool bold;
    double size, advance_of_first;  // points
  } cases[] = {
      {"AB", Family::kMono, false, 12, 7.2},  // Courier 10 pitch after a reset
      {"\x1B(s0p12h0s3b4099TAB", Family::kMono, true, 10, 6},
      {"\x1B(s1p9.84v0s3b4TAB", Family::kSans, true, 9.84, 0},
      {"\x1B(s1p12v0s0b5TAB", Family::kRoman, false, 12, 0},
      {"\x1B(s1p7.92v0s0b125TAB", Family::kRoman, false, 7.92, 0},  // a face the printer lacks
  };
  for (const auto& c : cases) {
    const auto pages = PagesOf(c.job);
    ASSERT_EQ(pages.size(), 1u);
    const TextRun& run = pages[0].texts.at(0);
    EXPECT_EQ(run.face.family, c.family) << c.job;
    EXPECT_EQ(run.face.bold, c.bold) << c.job;
    EXPECT_NEAR(run.face.size_y, c.size, 0.01) << c.job;
    ASSERT_EQ(run.characters.size(), 2u);
    const double advance = (run.characters[1].x - run.characters[0].x) / kUnitsPerPoint;
    if (c.advance_of_first > 0) {
      EXPECT_NEAR(advance, c.advance_of_first, 0.01) << c.job;
    } else {
      EXPECT_GT(advance, c.size * 0.4) << c.job;  // a proportional A is wide
    }
  }
}

// The column width follows the font each selection makes: a fixed face's
// pitch, a resident proportional face's default pitch (in whole dots), a
// soft font's header pitch; an Esc&k#H after the selection wins.
TEST(PclInterpreterTest, ColumnsAndBlanksFollowTheSelectedFontUntilAnHmiIsSet) {
  // A proportional soft font of ID 5 whose header gives 0.03 inch (36
  // quarter dots) a column, and whose 'A' is 80 dots wide.
  std::string header(64, '\0');
  header[1] = 64;
  header[13] = 1;
  header[15] = 21;
  header[17] = 36;
  header[19] = char(200);
  std::string character = {4, 0, 14, 1, 0, 0, 0, 0, 0, 8, 0, 8, 0, 8, 1, 64};
  character += std::string(8, char(0xFF));
  const std::string soft = "\x1B*c5D\x1B)s64W" + header + "\x1B*c65E\x1B(s24W" + character;
  std::string i100(100, 'i');
  const struct {
    std::string job;
    double x;  // of the last character, points from the logical page's edge
  } cases[] = {
      {"\x1B(s0p12h0s0b3T\x1B&a10CX", 60},
      {"\x1B(s1p12v0s0b4101T\x1B&a10CX", 36},          // CG Times: 14.76 dots, 15
      {"\x1B(s1p7.92v0s0b125T\x1B&a141CX", 338.4},     // 2.4 pt: on the page
      {"\x1B(s1p10v0s0b4148T\x1B&a10CX", 33.6},        // Univers
      {"\x1B(s1p20v0s0b4T\x1B&a10CX", 55.2},           // Helvetica
      {soft + "\x1B(5X\x1B&a10CA", 21.6},                // the first move after the selection
      {soft + "\x1B(5X\x1B&a0HA\x1B&a1CA", 2.16},
      {"\x1B(s0p10h12v0s0b3T\x1B&k20H\x1B&a0HABCD XYZ", 84},  // the HMI after the selection
      {"\x1B&k20H\x1B(s0p12H\x1B&a10CX", 60},             // and not the one before it
      {"\x1B(s1p12v0s0b16901T\x1B&k20H\x1B&a0HA   B", 8.64 + 36},  // blanks move by the HMI
      {"\x1B(s1p12v0s0b16901T\x1B&a0H" + i100 + "X", 336},  // 100 i of 14 dots
      {"\x1B(s1p12v0s0b4101T\x1B&k20H\x1B&f1Y\x1B&f0X\x1B(s0p12H\x1B&f1X\x1B&f1Y\x1B&f3X\x1B&a10CX", 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.job));
    const auto pages = PagesOf(c.job);
    ASSERT_EQ(pages.size(), 1u);
    double x = 0;
    if (!pages[0].glyphs.empty()) {
      x = pages[0].glyphs.back().x;
    } else {
      ASSERT_FALSE(pages[0].texts.empty());
      x = pages[0].texts.back().characters.back().x;
    }
    EXPECT_NEAR(x / kUnitsPerPoint, c.x, 0.01);
  }
}

TEST(PclInterpreterTest, RulesAndShadingFillTheirRectangle) {
  const struct {
    std::string job;
    AreaFill::Kind kind;
    int level;
    double x, y, w, h;  // points
  } cases[] = {
      {"\x1B*p300x0Y\x1B*c600a30b0P", AreaFill::kShade, 100, 72, 36, 144, 7.2},
      {"\x1B*c720h360v20g2P", AreaFill::kShade, 15, 0, 45, 72, 36},  // the printer's 15 % level
      {"\x1B*c720h360v5g2P", AreaFill::kShade, 10, 0, 45, 72, 36},
      {"\x1B*c30a30b1P", AreaFill::kWhite, 100, 0, 45, 7.2, 7.2},
      {"\x1B*c30a30b3g3P", AreaFill::kHatch, 3, 0, 45, 7.2, 7.2},
      {"\x1B*p0x0Y\x1B*c99999a10b0P", AreaFill::kShade, 100, 0, 36, 576, 2.4},  // cut at the page
  };
  for (const auto& c : cases) {
    const auto pages = PagesOf(c.job);
    ASSERT_EQ(pages.size(), 1u) << c.job;
    ASSERT_EQ(pages[0].areas.size(), 1u) << c.job;
    const AreaFill& a = pages[0].areas[0];
    EXPECT_EQ(a.kind, c.kind) << c.job;
    if (c.kind != AreaFill::kWhite) {
      EXPECT_EQ(a.level, c.level) << c.job;
    }
    EXPECT_NEAR(a.x / kUnitsPerPoint, c.x, 0.1) << c.job;
    EXPECT_NEAR(a.y / kUnitsPerPoint, c.y, 0.1) << c.job;
    EXPECT_NEAR(a.width / kUnitsPerPoint, c.w, 0.1) << c.job;
    EXPECT_NEAR(a.height / kUnitsPerPoint, c.h, 0.1) << c.job;
  }
  EXPECT_TRUE(PagesOf("\x1B*c30a30b0g2P").empty()) << "0 % shading prints nothing";
}

TEST(PclInterpreterTest, PagesComeFromFormFeedsResetsAndTheEndOfTheJob) {
  const struct {
    std::string job;
    size_t pages;
  } cases[] = {
      {"", 0},
      {"A", 1},             // the end of the job ejects a marked page
      {"A\f", 1},
      {"A\f\f", 2},         // a form feed ejects even a blank page
      {"A\x1B" "E\x1B" "E", 1},  // a reset ejects only a marked page
      {"\x1B&l3XA\f", 3},   // copies
      {"A\x1B&l1OB", 2},    // a new orientation starts a new page
  };
  for (const auto& c : cases) EXPECT_EQ(PagesOf(c.job).size(), c.pages) << c.job;
  const auto landscape = PagesOf("\x1B&l3A\x1B&l1OA");
  ASSERT_EQ(landscape.size(), 1u);
  EXPECT_EQ(landscape[0].paper->code, 3);
  EXPECT_EQ(landscape[0].orientation, Orientation::kLandscape);
}

TEST(PclInterpreterTest, PlainTextFillsSixtyLinesAPage) {
  std::string job;
  for (int i = 0; i < 61; ++i) job += "line " + std::to_string(i) + "\r\n";
  const auto pages = PagesOf(job);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].texts.size(), 60u);
  EXPECT_EQ(TextOf(pages[1]), "line 60|");  // blanks stand in the text
  EXPECT_NEAR(FirstCharacter(pages[1]).y, 45, 0.01);
  // A line printer's page of 66 lines, from the printer's half-inch top
  // margin on paper long enough for them.
  PclInterpreter line_printer;
  line_printer.UseLinePrinterPage(66);
  std::string lines;
  for (int i = 0; i < 67; ++i) lines += "x\r\n";
  const auto sheets = PagesOf(lines, &line_printer);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].texts.size(), 66u);
  EXPECT_NEAR(FirstCharacter(sheets[0]).y, 45, 0.01);
  EXPECT_EQ(sheets[0].paper->code, 3);
  PclInterpreter short_pages;
  short_pages.UseLinePrinterPage(60);
  const auto letter = PagesOf(lines, &short_pages);
  ASSERT_EQ(letter.size(), 2u);
  EXPECT_EQ(letter[0].paper->code, 2);
  EXPECT_NEAR(FirstCharacter(letter[1]).y, 45, 0.01);
  // Tab to column 8, backspace overprints, LF alone keeps the column.
  const auto tabs = PagesOf("a\tb\b_\nc");
  ASSERT_EQ(tabs.size(), 1u);
  const auto& chars = tabs[0].texts[0].characters;
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_NEAR(chars[1].x / kUnitsPerPoint, 57.6, 0.01);
  EXPECT_NEAR(chars[2].x, chars[1].x, 0.01);
  EXPECT_NEAR(tabs[0].texts[1].characters[0].x / kUnitsPerPoint, 64.8, 0.01);
}

TEST(PclInterpreterTest, MacrosDrawTheirFormUnderEveryPage) {
  const std::string form = "\x1B&f7Y\x1B&f0X\x1B*p0x0YFORM\x1B&f1X\x1B&f10X";
  const auto pages = PagesOf(form + "\x1B&f7Y\x1B&f4XA\fB\f\x1B&f5XC\f");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(TextOf(pages[0]), "A|FORM|");
  EXPECT_EQ(TextOf(pages[1]), "B|FORM|");
  EXPECT_EQ(TextOf(pages[2]), "C|");
  // Call keeps the caller's font; execute lets the macro change it.
  const std::string bold = "\x1B&f8Y\x1B&f0X\x1B(s3BX\x1B&f1X";
  const auto called = PagesOf(bold + "\x1B&f8Y\x1B&f3XY");
  const auto executed = PagesOf(bold + "\x1B&f8Y\x1B&f2XY");
  EXPECT_FALSE(called[0].texts.back().face.bold);
  EXPECT_TRUE(executed[0].texts.back().face.bold);
  // A reset drops temporary macros and keeps permanent ones.
  const auto after_reset = PagesOf(form + "\x1B&f9Y\x1B&f0XT\x1B&f1X\x1B" "E\x1B&f9Y\x1B&f3X\x1B&f7Y\x1B&f3X");
  ASSERT_EQ(after_reset.size(), 1u);
  EXPECT_EQ(TextOf(after_reset[0]), "FORM|");
}

TEST(PclInterpreterTest, BitmapSoftFontsDrawTheirGlyphs) {
  // A 9-point fixed font of ID 5 with one character, 'A': an 8 x 2 raster
  // whose top row is ink, 3 dots right of the cursor and 10 above it.
  std::string header(64, '\0');
  header[1] = 64;       // descriptor size
  header[13] = 0;       // fixed
  header[14] = 0; header[15] = 21;      // 0U
  header[16] = 0; header[17] = 120;     // 10 pitch in quarter dots
  header[18] = 0; header[19] = char(150);  // 37.5 dots high
  std::string character = {4, 0, 14, 1, 0, 0, 0, 3, 0, 10, 0, 8, 0, 2, 0, 120};
  character += std::string("\xFF\x00", 2);
  const std::string job = "\x1B*c5D\x1B)s64W" + header + "\x1B*c65E\x1B(s18W" + character +
                          "\x1B(5X\x1B*p300x300YAA";
  const auto pages = PagesOf(job);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].glyphs.size(), 2u);
  const GlyphMark& mark = pages[0].glyphs[0];
  EXPECT_NEAR(mark.x, 303 * kUnitsPerDot, 0.01);
  EXPECT_NEAR(mark.y, 0.5 * kUnitsPerInch + 290 * kUnitsPerDot, 0.01);
  EXPECT_TRUE(mark.glyph->Ink(7, 0));
  EXPECT_FALSE(mark.glyph->Ink(0, 1));
  EXPECT_NEAR(pages[0].glyphs[1].x - mark.x, 30 * kUnitsPerDot, 0.01);  // the font's pitch
  // The characters stand hidden under their bitmaps, for the PDF's text.
  ASSERT_EQ(pages[0].texts.size(), 1u);
  EXPECT_TRUE(pages[0].texts[0].hidden);
  EXPECT_EQ(TextOf(pages[0]), "AA|");
}

TEST(PclInterpreterTest, UnderlinedCharactersThatMoveBackAreUnderlinedOverTheirSpan) {
  // A proportional soft font whose 'A' moves the cursor 100 dots back.
  std::string header(64, '\0');
  header[1] = 64;
  header[13] = 1;  // proportional
  header[15] = 21;
  header[17] = 100;
  header[19] = char(200);
  std::string character = {4, 0, 14, 1, 0, 0, 0, 0, 0, 20, 0, 8, 0, 8, char(0xFE), char(0x70)};
  character += std::string(8, char(0xFF));
  const std::string job = "\x1B*c5D\x1B)s64W" + header + "\x1B*c65E\x1B(s24W" + character +
                          "\x1B(5X\x1B*p1200x1200Y\x1B&dDAAAA\x1B&d@";
  const auto pages = PagesOf(job);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_FALSE(pages[0].areas.empty());
  double left = 1e9, right = -1e9;
  for (const AreaFill& area : pages[0].areas) {
    EXPECT_GT(area.width, 0);
    left = std::min(left, area.x);
    right = std::max(right, area.x + area.width);
  }
  EXPECT_NEAR(left, 800 * kUnitsPerDot, 0.01);  // four characters back from dot 1200
  EXPECT_NEAR(right, 1200 * kUnitsPerDot, 0.01);
}

TEST(PclInterpreterTest, HostileJobsEndBoundedWithWhatCouldBePrinted) {
  // A macro that calls itself, a soft font character with a size its data
  // does not hold, a rectangle of the largest size, copies beyond the limit,
  // and binary junk.
  std::string junk;
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    junk += char(seed >> 16);
  }
  const std::string cases[] = {
      "\x1B&f1Y\x1B&f0XA\x1B&f1Y\x1B&f3X\x1B&f1X\x1B&f1Y\x1B&f3X",
      "\x1B*c1D\x1B)s64W" + std::string(64, '\0') + "\x1B*c65E\x1B(s18W" +
          std::string("\x04\x00\x0E\x01\x00\x00\x00\x00\x00\x00\x7F\xFF\x7F\xFF\x00\x00", 16) + "\x1B(1XA",
      "\x1B*c32767a32767b0P\x1B&l9999X\f",
      junk,
      "\x1B(s32767.9999999999999V\x1B(s0.00001H\x1B&l0.0001C\x1B&k99999HAB\f",
  };
  for (const auto& job : cases) {
    PclInterpreter printer;
    const auto pages = PagesOf(job, &printer);
    EXPECT_LE(pages.size(), kMaxPages);
    for (const Page& page : pages) {
      for (const TextRun& run : page.texts) {
        for (const auto& c : run.characters) EXPECT_TRUE(std::isfinite(c.x));
        EXPECT_TRUE(std::isfinite(run.y));
      }
    }
  }
  // Recursion stops at the nesting limit: one A per level.
  const auto recursive = PagesOf(cases[0]);
  ASSERT_EQ(recursive.size(), 1u);
  EXPECT_EQ(recursive[0].texts[0].characters.size(), size_t(kMaxMacroDepth));
}

}  // namespace
}  // namespace zeb::pcl
