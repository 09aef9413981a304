#include "market/market_module.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "market/market_test_support.h"
#include "platform/recordmgr/mounted_disk_test_support.h"

namespace zeb {
namespace {

using testing::MarketModuleTest;

// Six arguments fail and seven pass, which pins the limit on both sides.
TEST(MarketCommandLineTest, FewerThanSevenArgumentsAreRefused) {
  MarketCommandLine line;
  EXPECT_FALSE(ParseMarketCommandLine({"ZEB", "R.RPT", "0", "1", "0", "R.PHR"}, line));
  ASSERT_TRUE(ParseMarketCommandLine({"ZEB", "R.RPT", "0", "1", "12", "R.PHR", "1"}, line));
  EXPECT_EQ(line.directory_number, 12);
  EXPECT_TRUE(line.recompute);
}

// With run flag "0" the fixture calls Start and Load but not Run, so whatever is checked here was
// done by the load alone.
TEST_F(MarketModuleTest, RunFlagOtherThanOneLoadsAndEndsWithoutAScreen) {
  report_.View().SetText(report::Page1Column(0).address1, "parent's comp 1");
  RecordingConsole& console = Run("", "0");
  EXPECT_EQ(console.Shots(), 0u);
  EXPECT_EQ(console.Screen().find_first_not_of('\n'), std::string::npos);
  // The copy holds comparables 4-6 (none stored yet), the parent's file
  // its own comparables, untouched.
  EXPECT_EQ(Cell(report::Page1Column(0).address1), "");
  // report_ is the buffer R.RPT was written from, so equal bytes mean the module wrote nothing
  // back.
  const std::vector<uint8_t> parent = FileBytes("R.RPT");
  EXPECT_TRUE(std::equal(parent.begin(), parent.end(), report_.Bytes().begin()));
  EXPECT_TRUE(std::filesystem::exists("ADDM.DAT"));
}

TEST_F(MarketModuleTest, PagesFollowEachOtherAndWrapInBothModes) {
  struct Case {
    bool laser;
    std::string_view keys;
    std::string_view title;  // the start of row 0 where the keys lead
  };
  constexpr std::string_view kGrid = "ITEM │   SUBJECT", kSummary = "       SALES COMPARISON",
                             kMarket = "COMMENTS ON MARKET", kAdditional = "ADDITIONAL COMMENTS",
                             kGrid2 = "ITEM │";
  // The page states run 9, 10, 11 without laser mode and 9 to 13 with it. Four PgDn in laser mode
  // go 9, 10, 11, 12, 13 and end on the summary; two PgUp go from 9 to 8, which stands for 13, and
  // then to 12, the additional comments.
  const Case cases[] = {
      {false, "{PgUp}", kSummary},
      {false, "{PgDn}{PgDn}", kSummary},
      {false, "{PgDn}{PgDn}{PgDn}", kGrid},
      {false, "{PgUp}{PgUp}", kGrid2},
      {true, "{PgUp}", kSummary},
      {true, "{PgDn}{PgDn}", kMarket},
      {true, "{PgDn}{PgDn}{PgDn}", kAdditional},
      {true, "{PgDn}{PgDn}{PgDn}{PgDn}", kSummary},
      {true, "{PgUp}{PgUp}", kAdditional},
      {true, "{PgUp}{PgUp}{PgUp}", kMarket},
      {true, "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}", kGrid},
      {false, "{Shift-F10}", kSummary},
      {true, "{Ctrl-F2}", kAdditional},
      {false, "{Shift-F1}", kGrid},
      {true, "{PgUp}{PgUp}{Shift-F9}", kGrid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + (c.laser ? " laser" : ""));
    // Laser mode is set only through the printer name, which Run writes to the initialization file
    // before the module starts.
    init_.PrinterEntries[0].Name = c.laser ? "HP LaserJet" : "Epson FX";
    RecordingConsole& console = Run(std::string(c.keys) + "{Esc}");
    // The last read is the one that took {Esc}, so it shows the page the keys led to. Title sizes
    // count bytes, and the line character takes more than one, so the text read is cut back to the
    // title's byte count.
    EXPECT_EQ(console.Reads().back().Text(0, 0, int(c.title.size())).substr(0, c.title.size()),
              std::string(c.title).substr(0, c.title.size()));
  }
}

// reads[3] is the screen after {Down} and reads[4] the one after the second {Up}. The grid columns
// are 21 screen columns apart, so 19 + 21 is the room count of comparable 5.
TEST_F(MarketModuleTest, PageTwoIsReachedFromTheLastRowOfPageOne) {
  // Down from the condition description of comparable 5 leads to its room
  // count on page 2; Up from there back to the condition description.
  RecordingConsole& console = Run("{Right}{Up}{Down}{Up}{Esc}");
  const auto& reads = console.Reads();
  ASSERT_EQ(reads.size(), 5u);
  EXPECT_EQ(reads[3].Text(3, 39, 11), "Tot Bd Bath");
  EXPECT_EQ(reads[3].cursor_row, 4);
  EXPECT_EQ(reads[3].cursor_col, 19 + 21);
  EXPECT_EQ(reads[4].Text(8, 39, 9), " Descript");
  EXPECT_EQ(reads[4].cursor_row, 17);
  EXPECT_EQ(reads[4].cursor_col, 18 + 21);
}

// 30 + 42 is the adjustment position two grid columns to the right of comparable 4. After {Enter}
// the cursor is at row 1, column 18, the top of comparable 4 on page 1.
TEST_F(MarketModuleTest, EnterOnTheLastAdjustmentOfColumnSixGoesToColumnFour) {
  // End on page 2 is the last adjustment of comparable 6.
  RecordingConsole& console = Run("{PgDn}{End}{Enter}{Esc}");
  const auto& reads = console.Reads();
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ(reads[2].cursor_row, 18);
  EXPECT_EQ(reads[2].cursor_col, 30 + 42);
  EXPECT_EQ(reads[3].Text(8, 18, 9), " Descript");
  EXPECT_EQ(reads[3].cursor_row, 1);
  EXPECT_EQ(reads[3].cursor_col, 18);
}

// N declines the first save, Y accepts the warning and the second Y saves. No comps question comes
// up, because Load clears the column flags after the recompute.
TEST_F(MarketModuleTest, RecomputeFlagCountsAsAChangeAndBothQuestionsFollow) {
  RecordingConsole& console = Run("{Esc}NYY", "1", true);
  const std::vector<std::string> lines = console.MessageLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Save Market Data Analysis Report? (Y/N) Y");
  EXPECT_EQ(lines[2], "Comp 4-6 has been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y");
  EXPECT_EQ(lines[3], "Save Market Data Analysis Report? (Y/N) Y");
  Stored();
  EXPECT_EQ(stored_status_, 0);
}

// The script has no answer keys after {Esc}. Loading afterwards gives status 4, where a run that
// saved gives 0.
TEST_F(MarketModuleTest, NothingTypedAsksNothing) {
  RecordingConsole& console = Run("{PgDn}{Esc}");
  EXPECT_EQ(console.Shots(), 2u);
  Stored();
  EXPECT_EQ(stored_status_, 4);
}

// The parent's report is rewritten unchanged before the second run, so the price and the
// adjustment can only come from ADDM.DAT. The adjusted price is 100,000 + 5,000 = 105,000.
TEST_F(MarketModuleTest, SavedComparablesComeBackOnTheNextStart) {
  // Price, then the location adjustment of comparable 4; at the end no
  // comps are stored (N), the market report is (Y).
  Run("{Down}{Down}{Down}100000{Down}{Down}{Down}{Down}{Down}{Down}{Right}5000{Enter}{Esc}NY");
  EXPECT_EQ(Cell(report::Page1Column(0).adjustment[report::kLocationRow]), "+5000");
  RecordingConsole& again = Run("{Esc}");
  EXPECT_EQ(again.Reads().back().Text(5, 30, 8), " 100,000");
  EXPECT_EQ(again.Reads().back().Text(12, 30, 8), "  +5,000");
  EXPECT_EQ(again.Reads().back().Text(21, 29, 9), "  105,000");
}

// A directory in place of ADDM.DAT makes the open fail. After {Esc}, N declines the comps, Y tries
// the save, the two x keys pass the error and the refusal, and N answers the warning, which
// appears because the change is still unsaved.
TEST_F(MarketModuleTest, RefusedSaveSaysSoAndKeepsTheChange) {
  // A file the record manager cannot open: its error is shown at the load
  // and at the save (a key each), then the refusal (a key).
  std::filesystem::create_directory("ADDM.DAT");
  RecordingConsole& console = Run("x{Down}{Down}{Down}100000{Enter}{Esc}NYxxN");
  const std::vector<std::string> lines = console.MessageLines();
  const bool refused = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("Market report NOT saved");
  });
  EXPECT_TRUE(refused);
  EXPECT_EQ(lines.back(),
            "Comp 4-6 has been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y");
  EXPECT_EQ(Cell(report::Page1Column(0).sales_price), "100000");
}

TEST_F(MarketModuleTest, SaveKeepsAnotherStationsSaveAndAsksWhereBothChangedAComparable) {
  // Another station saves comparables 4 and 5 after this one loaded.
  const auto other_station = [] {
    SaveAtAnotherStation([](ReportView r) {
      r.SetText(report::Page1Column(0).sales_price, "150,000");
      r.SetText(report::Page1Column(1).sales_price, "155,000");
    });
  };
  struct Case {
    const char* answer;
    const char* comp4;
  };
  for (const Case& c : {Case{"N", "150,000"}, Case{"Y", "100000"}}) {
    SCOPED_TRACE(c.answer);
    std::filesystem::remove("ADDM.DAT");
    SaveComparables([](ReportView r) {
      r.SetText(report::Page1Column(0).address1, "4 Oak St");
      r.SetText(report::Page1Column(0).sales_price, "90,000");
    });
    RecordingConsole& console =
        Run(std::string("{Down}{Down}{Down}100000{Enter}{Esc}NY") + c.answer, "1", false, other_station);
    const std::vector<std::string> lines = console.MessageLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "COMP 4 saved at another station: \"150,000\". Keep yours \"100000\"? (Y/N) Y"),
              lines.end());
    const ReportBuffer stored = Stored();
    EXPECT_EQ(stored.View().Text(report::Page1Column(0).sales_price), c.comp4);
    EXPECT_EQ(stored.View().Text(report::Page1Column(1).sales_price), "155,000");
    EXPECT_EQ(Cell(report::Page1Column(1).sales_price), "155,000");  // on the station now
  }
}

TEST_F(MarketModuleTest, F1ShowsTheKeysOfThePageUntilEsc) {
  struct Case {
    std::string_view to, title, has, lacks;
  };
  constexpr Case kCases[] = {
      {"", " Keys of the grid page ", "=0", "the review window"},
      {"{Shift-F10}", " Keys of the summary page ", "the review window", "=0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.title);
    RecordingConsole& console = Run(std::string(c.to) + "{F1}x{Esc}{Esc}");
    const auto& reads = console.Reads();
    ASSERT_GE(reads.size(), 4u);
    const auto& before = reads[reads.size() - 4], &help = reads[reads.size() - 3],
                &after = reads[reads.size() - 1];
    EXPECT_EQ(help.Text(0, 6, int(c.title.size())), c.title);
    std::string shown;
    for (int row = 1; row < 23; ++row) shown += help.Text(row, 6, 70) + "\n";
    EXPECT_NE(shown.find(c.has), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.lacks), std::string::npos) << shown;
    EXPECT_EQ(reads[reads.size() - 2].Text(0, 6, 10), help.Text(0, 6, 10));  // x does not close it
    for (int row = 0; row < 25; ++row) EXPECT_EQ(after.Text(row, 0, 80), before.Text(row, 0, 80));
  }
}

// Alt-F10 in the middle of the grid, after another station saved a cell of
// the comparable being edited: the save brings that cell in, the page shows
// it, and leaving the field does not put the old text back (a later save
// would then have written it over the other station's).
TEST_F(MarketModuleTest, AltF10SaveBringsInAnotherStationsCellsAndKeepsThem) {
  SaveComparables([](ReportView r) { r.SetText(report::Page1Column(0).address1, "4 Oak St"); });
  const auto other_station = [] {
    SaveAtAnotherStation(
        [](ReportView r) { r.SetText(report::Page1Column(1).address2, "Other station"); });
  };
  // Comparable 4's second address line typed; then comparable 5's second
  // line is entered (Right on an empty field) and Alt-F10 saves there.
  RecordingConsole& console = Run("{Down}x{Right}{Alt-F10}Y{Esc}N", "1", false, other_station);
  bool shown = false;
  for (const auto& shot : console.Reads()) shown |= shot.Text(2, 39, 13) == "Other station";
  EXPECT_TRUE(shown);
  EXPECT_EQ(Cell(report::Page1Column(1).address2), "Other station");
  const ReportBuffer stored = Stored();
  EXPECT_EQ(stored.View().Text(report::Page1Column(0).address2), "x");
  EXPECT_EQ(stored.View().Text(report::Page1Column(1).address2), "Other station");
}

// A data directory that cannot be written and holds no ADDM.DAT (a
// read-only disk where the test may mount one, else a directory without
// the write right): the start says once that nothing can be stored and
// goes on to the first page with nothing loaded; the save is refused with
// the record manager's reason, and the typed price stays in the copy.
TEST_F(MarketModuleTest, AStoreThatCannotBeMadeIsSaidOnceAndTheSaveIsRefused) {
  testing::MountedDisk disk(1024 * 1024);
  if (!disk.Mounted() && ::geteuid() == 0) GTEST_SKIP() << "root writes any directory: needs a mount";
  if (disk.Mounted()) std::filesystem::current_path(disk.dir());
  const std::filesystem::path here = std::filesystem::current_path();
  before_start_ = [&] {
    if (disk.Mounted()) ASSERT_TRUE(disk.MakeReadOnly());
    else ASSERT_EQ(::chmod(here.c_str(), 0555), 0);
  };
  RecordingConsole& console = Run("x{Down}{Down}{Down}100000{Enter}{Esc}NYxxxN");
  ::chmod(here.c_str(), 0755);
  std::filesystem::current_path(dir_.path());
  const std::string reason =
      disk.Mounted() ? "ADDM.DAT: on a read-only disk" : "ADDM.DAT: no permission to write it";
  const std::vector<std::string> lines = console.MessageLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Nothing can be stored: " + reason + ".  Press any key...");
  EXPECT_TRUE(lines[1].starts_with("F1-Help"));
  const auto asked = std::ranges::find(lines, "Save Market Data Analysis Report? (Y/N) Y");
  ASSERT_NE(asked, lines.end());
  EXPECT_EQ(std::count_if(lines.begin(), asked,
                          [](const std::string& l) { return l.find("Press any key") != l.npos; }),
            1);
  EXPECT_NE(std::find(asked, lines.end(), "Error on Btrieve Call error code = 25.  Press any key..."),
            lines.end());
  EXPECT_NE(std::find(asked, lines.end(),
                      "Market report NOT saved (record manager status 25).  Press any key..."),
            lines.end());
  EXPECT_FALSE(std::filesystem::exists(here / "ADDM.DAT"));
  EXPECT_EQ(Cell(report::Page1Column(0).sales_price), "100000");
}

}  // namespace
}  // namespace zeb
