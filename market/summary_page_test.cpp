// The market summary page, its review window and the comment pages, run as
// part of the whole module from grid page 1 (PgUp leads to the last page).
#include "market/summary_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/screen/settings.h"
#include "kit/services/comment_test_support.h"
#include "market/market_test_support.h"
#include "market/review_window.h"

namespace zeb {
namespace {

using testing::MarketModuleTest;

// Each test plays a string of keys through the module and then looks at the screens the console
// recorded, one per key read. Reads()[n] is thus the screen after n keys: [0] is the page the
// module starts on, [1] the screen after PgUp.
class SummaryPageTest : public MarketModuleTest {
 protected:
  // The shot taken at the last key read before Esc on the summary page.
  const RecordingConsole::Snapshot& LastShot(RecordingConsole& console) {
    // Holds the summary page as long as Esc is the last key of the string. Keys after it, such as
    // the NN of other tests, would be read later and end up as the last shot instead.
    return console.Reads().back();
  }
};

// The neighborhood prices are in thousands, so a value of 100,000 counts as 100: it is below a
// minimum of 120 and within 80 to 200. A site value of 50,000 is 50% of it and warns, 10,000 is
// 10% and does not. An empty maximum still brings its warning, so a blank limit does not mean "no
// limit".
TEST_F(SummaryPageTest, WarningsCompareTheValueWithSiteAndNeighborhood) {
  struct Case {
    const char* site;
    const char* minimum;
    const char* maximum;
    std::string row21, row22;
  };
  const Case cases[] = {
      {"50,000", "80", "200", "Site Value Exceeds 30% of Indicated Value.", ""},
      {"10,000", "120", "200", "", "Indicated Value less than Minimum Neighborhood Price. "},
      {"10,000", "80", "", "", "Indicated Value greater than Maximum Neighborhood Price. "},
      {"10,000", "80", "200", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site + std::string(" ") + c.minimum + "-" + c.maximum);
    ReportView r = report_.View();
    r.SetText(report::kFinalValue, "100,000");
    r.SetText(report::kSiteValue, c.site);
    r.SetText(report::kNeighborhoodMinPrice, c.minimum);
    r.SetText(report::kNeighborhoodMaxPrice, c.maximum);
    RecordingConsole& console = Run("{PgUp}{Esc}");
    const auto& shot = LastShot(console);
    EXPECT_EQ(shot.Text(0, 7, 33), "SALES COMPARISON ANALYSIS/SUMMARY");
    EXPECT_EQ(shot.Text(21, 0, int(c.row21.size())), c.row21);
    if (!c.row21.empty()) {
      EXPECT_EQ(shot.Attr(21, 0), settings().HighlightAttr);
    }
    if (!c.row22.empty()) {
      EXPECT_EQ(shot.Text(22, 0, int(c.row22.size())), c.row22);
      EXPECT_EQ(shot.Attr(22, 0), settings().HighlightAttr);
    } else {
      // Without a warning row 22 keeps its horizontal rule, so three of its characters are enough
      // to show that no text was written over it.
      EXPECT_EQ(shot.Text(22, 0, 3), "───");
    }
  }
}

TEST_F(SummaryPageTest, LongNotesAreCutWhenThePageIsShownWithoutLaserMode) {
  const std::string notes(1000, 'n');
  SaveComparables([](ReportView) {});
  {
    // The texts are saved through a copy, so that whatever saving does to the image leaves report_
    // as the test set it up.
    ReportBuffer copy = report_;
    ASSERT_EQ(SaveMarketReport(copy.View(), MarketTexts{notes, "more"}), 0);
  }
  Run("{PgUp}{Esc}NN");
  // 244 is kSummaryNotesWidth, the width of the notes field. The cut is looked for in the session
  // still in memory after the run, and the second text shows that its neighbor is left whole.
  EXPECT_EQ(std::string(TextOf(module_->session().market_notes)), std::string(244, 'n'));
  EXPECT_EQ(std::string(TextOf(module_->session().additional_comments)), "more");
}

TEST_F(SummaryPageTest, F2OpensAndClosesTheReviewWindow) {
  // Four keys give four reads: [1] is the plain summary, [2] follows the first F2 and [3] the
  // second. Comparing [3] with [1] shows that closing puts back what the window had covered.
  RecordingConsole& console = Run("{PgUp}{F2}{F2}{Esc}");
  const auto& reads = console.Reads();
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ(reads[1].Text(23, 0, 41), "F2 - Toggle Market Summary Window on/off.");
  EXPECT_EQ(reads[2].Text(10, 10, 30), "╓── REVIEW OF MARKET APPROACH ");
  EXPECT_EQ(reads[3].Text(10, 10, 30), reads[1].Text(10, 10, 30));
}

TEST_F(SummaryPageTest, AutoOpenShowsTheWindowAtOnceAndF2ClosesIt) {
  init_.AutoOpenWindows = true;
  // One F2 fewer than in the toggle test: the window is already up at the read after PgUp, so this
  // F2 closes it.
  RecordingConsole& console = Run("{PgUp}{F2}{Esc}");
  const auto& reads = console.Reads();
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_EQ(reads[1].Text(10, 10, 30), "╓── REVIEW OF MARKET APPROACH ");
  EXPECT_NE(reads[2].Text(10, 10, 30), reads[1].Text(10, 10, 30));
}

TEST_F(SummaryPageTest, LaserModeSummaryTakesNoTyping) {
  Laser();
  RecordingConsole& console = Run("{PgUp}x{Esc}");
  // A character taken into the notes would count as a change and bring the save question on
  // leaving. Its absence, with the blank cells below where notes would stand, shows that x was
  // dropped.
  for (const std::string& line : console.MessageLines())
    EXPECT_NE(line, "Save Market Data Analysis Report? (Y/N) Y");
  EXPECT_EQ(LastShot(console).Text(2, 22, 5), "     ");
}

TEST_F(SummaryPageTest, PrintPreviewShowsThePrintedLines) {
  Laser();
  // Words of 9 characters and a blank: lines break after whole words.
  std::string text;
  // The digit numbers the words, so the first word of a printed line tells where the line before
  // it broke: words 0 to 6 fill line one and word 7 starts line two.
  for (int i = 0; i < 30; ++i) text += "abcdefgh" + std::to_string(i % 10) + " ";
  SaveComparables([](ReportView) {});
  {
    ReportBuffer copy = report_;
    ASSERT_EQ(SaveMarketReport(copy.View(), MarketTexts{text, ""}), 0);
  }
  // Two PgDn reach the notes page, F5 opens the preview and Right shifts it, hence reads[3] and
  // reads[4]. The first Esc closes the preview, the second leaves the module.
  RecordingConsole& console = Run("{PgDn}{PgDn}{F5}{Right}{Esc}{Esc}");
  const auto& reads = console.Reads();
  ASSERT_GE(reads.size(), 5u);
  const auto& preview = reads[3];
  EXPECT_EQ(preview.Text(24, 12, 56), "Use Left/Right Cursor Keys to Shift Screen.  Esc Return.");
  // The first line: 7 words (70 characters at most 73) from column 20,
  // of which the screen shows the first 60 characters.
  EXPECT_EQ(preview.Text(2, 0, 20), std::string(20, ' '));
  EXPECT_EQ(preview.Text(2, 20, 10), "abcdefgh0 ");
  EXPECT_EQ(preview.Text(3, 0, 10), "abcdefgh7 ");
  // Shifted: the 13 columns of the left are hidden.
  const auto& shifted = reads[4];
  EXPECT_EQ(shifted.Text(2, 0, 7), std::string(7, ' '));
  EXPECT_EQ(shifted.Text(2, 7, 10), "abcdefgh0 ");
  // Line two has no indent, so 13 hidden columns take away "abcdefgh7 " and the "abc" of the next
  // word. On line one they come out of the 20 blanks, which leaves 7.
  EXPECT_EQ(shifted.Text(3, 0, 10), "defgh8 abc");
}

TEST_F(SummaryPageTest, CompSearchFromTheSummaryPutsThePageBack) {
  // Esc leaves the comparable search screen at once; the summary is back.
  RecordingConsole& console = Run("{PgUp}{Alt-F2}{Esc}{Esc}");
  const auto& reads = console.Reads();
  ASSERT_GE(reads.size(), 4u);
  bool searched = false;
  for (const auto& shot : reads) searched = searched || shot.Text(0, 0, 80).find("SEARCH COMPS") != std::string::npos;
  EXPECT_TRUE(searched) << "Alt-F2 opens the comparable search";
  const auto& back = reads.back();
  // reads[1] is the summary before the search. Rows 0 to 22 must match it cell for cell, so a part
  // of the page that is not redrawn fails with its row number.
  for (int row = 0; row < 23; ++row) EXPECT_EQ(back.Text(row, 0, 80), reads[1].Text(row, 0, 80)) << row;
}

TEST_F(SummaryPageTest, NotesTakeLibraryCommentsOfTheSummaryPage) {
  // The market notes are the library's page 11, field 1, in both modes;
  // the additional comments field 3.
  struct Case {
    bool laser;
    std::string_view keys;
  };
  // Without laser mode the notes are a field of the summary page, reached by PgUp. With it they
  // have a page of their own, two PgDn from the first.
  const Case cases[] = {{false, "{PgUp}{F3}1{Enter}{Esc}NN"},
                        {true, "{PgDn}{PgDn}{F3}1{Enter}{Esc}NN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    init_.PrinterEntries[0].Name = c.laser ? "HP LaserJet" : "Epson FX";
    // The printer's name selects the mode, so the files are written again after it is set and
    // before the module runs.
    WriteFiles();
    testing::AddLibraryComment(11, 1, 1, "Stable", "Values are stable.");
    // Has the same number as the comment above but belongs to field 3. Choosing 1 must therefore
    // go by the field as well as by the number.
    testing::AddLibraryComment(11, 3, 1, "Other", "Not for the notes.");
    Run(c.keys);
    EXPECT_EQ(std::string(TextOf(module_->session().market_notes)), "Values are stable.");
    // The next case adds its own two comments and must not find these.
    std::filesystem::remove("ZEBCOMNT.DAT");
  }
}

// Calls the window directly on a headless console, without the module. The net is stored as a size
// with its sign in a separate mark, and the window has to join them to "-    2000". A cost
// approach value of blanks counts as empty, so the cost figure is shown in its place.
TEST(ReviewWindowTest, NegativeNetAndTheCostFigure) {
  HeadlessConsole console;
  UseConsole(console);
  ResetSettings();
  ReportBuffer report;
  ReportView r = report.View();
  r.SetText(report::Page1Column(1).net_adjustment, "2000");
  r.SetText(report::Page1Column(1).net_minus, "X");
  r.SetText(report::Page1Column(1).gross_percent, "7");
  r.SetText(report::kCostApproachValue, "   ");
  r.SetText(report::kCostFigure, "151,250");
  ReviewWindow(report.View(), 10, 10);
  EXPECT_EQ(console.Text(10, 10, 29), "╓── REVIEW OF MARKET APPROACH");
  EXPECT_EQ(console.Text(20, 10 + 23 + 13, 12), "   -    2000");
  EXPECT_EQ(console.Text(21, 20, 12), "     151,250");
  EXPECT_EQ(console.Text(21, 10 + 23 + 13, 12), "G  7%  N   %");
  EXPECT_EQ(console.Attr(20, 10 + 23 + 13 + 3), settings().TitleAttr);
  EXPECT_EQ(console.Text(23, 10, 3), "╚══");
}

}  // namespace
}  // namespace zeb
