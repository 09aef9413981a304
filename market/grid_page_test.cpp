// The grid rules as the user meets them: keys typed on grid page 1 of a
// whole run, then the cells of the module's report copy.
#include "market/grid_page.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "market/market_test_support.h"
#include "market/report/stations_test_support.h"
#include "platform/recordmgr/mounted_disk_test_support.h"

namespace zeb {
namespace {

using testing::MarketModuleTest;

// From the first field of comparable 4 to its location description.
constexpr std::string_view kToLocation =
    "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}";
// Comparables 4 to 6 are columns 0 to 2 of the report, and the copy rule's "=1" to "=3" count the
// same columns from one.
const report::Page1Comparable& Comp4() { return report::Page1Column(0); }

// The tests share one pattern: fill the report or the saved comparables, let `Run` type a key
// script, then compare cells or the screens recorded at each key read. Most scripts end in Esc
// followed by an N for each question that leaving with changes brings up; a script without them
// expects no question.
class GridPageTest : public MarketModuleTest {};

// The rule runs as the adjustment is left, so each case moves Right from the description, types
// the number and presses Enter.
TEST_F(GridPageTest, SignRuleOnLeavingAnAdjustment) {
  struct Case {
    std::string_view typed, stored;
  };
  // A doubled sign loses one character, "--2500" becoming "-2500", while the mixed "-+2500" stays.
  // Zero gets no plus, and neither does the eight-digit number, where a sign would be a ninth
  // character.
  constexpr Case kCases[] = {
      {"2500", "+2500"},   {"--2500", "-2500"},        {"++2500", "+2500"},
      {"-+2500", "-+2500"}, {"12345678", "12345678"},  {"0", "0"},
      {"-300", "-300"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    Run(std::string(kToLocation) + "{Right}" + std::string(c.typed) + "{Enter}{Esc}NNN");
    EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), c.stored);
  }
}

// Entering 1500 first makes the cell "+1500" by the sign rule. The minus cases therefore show the
// rating turning a sign round, and the plus cases show that a worse or equal rating leaves the
// plus in place.
TEST_F(GridPageTest, RatingLetterExpandsAndProposesTheSign) {
  struct Case {
    bool upper;
    std::string_view letter, word, adjustment;
  };
  // The subject's location is "Average".
  constexpr Case kCases[] = {
      {false, "g", "Good", "-1500"},          {false, "f", "Fair", "+1500"},
      {false, "s", "Superior", "-1500"},      {true, "i", "INFERIOR", "+1500"},
      {false, "a", "Average", "+1500"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.letter);
    // With this setting the letter becomes the word in capitals, as in "INFERIOR"; the other cases
    // expect only the first letter in upper case.
    init_.UpperCaseRatings = c.upper;
    // The adjustment first, then the rating beside it, left with Enter.
    Run(std::string(kToLocation) + "{Right}1500{Enter}{Up}" + std::string(c.letter) +
        "{Enter}{Esc}NNN");
    EXPECT_EQ(Cell(Comp4().description[report::kLocationRow]), c.word);
    EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), c.adjustment);
  }
}

// "g" becomes "Good", better than the subject's "Average", so a minus is put into the empty
// adjustment. Typing 750 must then give "-750", which works only if the edit starts behind the
// sign.
TEST_F(GridPageTest, ProposedSignOnAnEmptyAdjustmentPutsTheCursorAfterIt) {
  RecordingConsole& console = Run(std::string(kToLocation) + "g{Enter}750{Enter}{Esc}NNN");
  EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), "-750");
  // The sign stands at column 30 and the cursor at 31. Both are checked within the same read,
  // since one without the other would prove nothing.
  bool cursor_after_sign = false;
  for (const auto& shot : console.Reads())
    cursor_after_sign |= shot.cursor_row == 12 && shot.cursor_col == 31 &&
                         shot.Text(12, 30, 1) == "-";
  EXPECT_TRUE(cursor_after_sign);
}

TEST_F(GridPageTest, CopyRuleTakesAnotherColumnOrTheSubject) {
  // Column 1 is the source that "=2" names. Its description and its adjustment are both expected
  // in column 0.
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(1).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(1).description[report::kLocationRow], "Average");
    r.SetText(report::Page1Column(1).adjustment[report::kLocationRow], "+500");
  });
  // "=2" in the location, then "=x" in the view below it.
  Run(std::string(kToLocation) + "=2{Enter}=x{Enter}{Esc}NNN");
  // After the copy the cursor skips the adjustment just filled and stands in the view row, which
  // is why "=x" can be typed straight after Enter. The copied +500 is already in the net
  // adjustment, written without its plus.
  EXPECT_EQ(Cell(Comp4().description[report::kLocationRow]), "Average");
  EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), "+500");
  EXPECT_EQ(Cell(Comp4().net_adjustment), "500");
  // "70x125" comes from the subject. The subject has no adjustment to bring along, so the cell
  // beside it stays empty.
  EXPECT_EQ(Cell(Comp4().description[report::kSiteViewRow]), "70x125");
  EXPECT_EQ(Cell(Comp4().adjustment[report::kSiteViewRow]), "");
}

// Cells of both pages and the comparable's ID are filled beforehand, because the full erase has to
// reach all three places although it is started from page 1.
TEST_F(GridPageTest, EqualsZeroErasesTheComparableCompletely) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(0).sales_price, "99000");
    r.SetText(report::Page2Column(0).living_area, "1500");
    r.SetText(report::CompId(0), "         42");
  });
  // The 2 answers the question with the complete erase; answer 1 would be for the ID alone.
  RecordingConsole& console =
      Run(std::string(kToLocation) + "=0{Enter}2{Esc}NNN");
  bool asked = false;
  for (const std::string& line : console.MessageLines())
    asked |= line == "Erase (1) Comp ID only  (2) Comparable #1 Completely ?  0";
  EXPECT_TRUE(asked);
  EXPECT_EQ(Cell(Comp4().address1), "");
  EXPECT_EQ(Cell(Comp4().sales_price), "");
  EXPECT_EQ(Cell(report::Page2Column(0).living_area), "");
  // An erased ID is eleven blanks, not an empty text, matching the eleven characters of the
  // right-aligned ID stored above.
  EXPECT_EQ(Cell(report::CompId(0)), std::string(11, ' '));
  // The "=0" typed here must not remain as the description.
  EXPECT_EQ(Cell(Comp4().description[report::kLocationRow]), "");
}

TEST_F(GridPageTest, PhraseKeysReadAndWriteTheParentsTable) {
  // Phrase number 92: the date-of-sale description; 175: the proximity.
  SetPhrase(92, 11, 0, "6/98");
  // The phrase is longer than the 20 characters of the proximity field, so F3 inserts only "Two
  // blocks north of ", its last blank included.
  SetPhrase(175, 20, 0, "Two blocks north of the subject");
  RecordingConsole& console = Run(
      "{Down}{Down}{F3}{Down}{Down}{Down}{Down}{Down}{Down}3/98{Alt-F4}{Enter}{Esc}NNN");
  EXPECT_EQ(Cell(Comp4().proximity), "Two blocks north of ");
  EXPECT_EQ(Cell(Comp4().description[report::kDateOfSaleRow]), "3/98");
  // F3 and F4 stand for phrases 0 and 1 of the field's record: Alt-F4 fills phrase 1 and leaves
  // phrase 0 alone.
  EXPECT_EQ(PhraseInFile(92, 11, 1), "3/98");
  EXPECT_EQ(PhraseInFile(92, 11, 0), "6/98");
  bool labels = false;
  // Each label takes 13 columns, a three-character key name and ten characters of phrase. F4 thus
  // begins at column 13 and its phrase at 16, the cell whose colour is checked.
  for (const auto& shot : console.Reads())
    labels |= shot.Text(24, 0, 29) == " F36/98       F43/98       F5" &&
              shot.Attr(24, 16) == settings().InputAttr;
  EXPECT_TRUE(labels);
}

// A table that may not be written (a read-only disk where the test may
// mount one, else a file without the write right): F3 inserts its phrase,
// Alt-F4 says why it cannot store and leaves the table as it was.
TEST_F(GridPageTest, PhraseKeysOfATableThatCannotBeWrittenInsertAndRefuseTheStore) {
  testing::MountedDisk disk(1024 * 1024);
  // Root ignores the missing write right, so without a mount the refusal could not be provoked.
  if (!disk.Mounted() && ::geteuid() == 0) GTEST_SKIP() << "root writes any file: needs a mount";
  // The table is opened by its relative name, so the working directory decides that it lies on the
  // small disk.
  if (disk.Mounted()) std::filesystem::current_path(disk.dir());
  SetPhrase(175, 20, 0, "Two blocks north of the subject");
  SaveComparables([](ReportView r) { r.SetText(Comp4().address1, "2 Oak St"); });
  // Write protection has to wait until the phrase table and the comparables have been written to
  // the disk.
  before_start_ = [&disk] {
    if (disk.Mounted()) ASSERT_TRUE(disk.MakeReadOnly());
    else ASSERT_EQ(::chmod("R.PHR", 0444), 0);
  };
  RecordingConsole& console = Run("{Down}{Down}{F3}{Alt-F4}x{Enter}{Esc}NNN");
  // The table is read while the working directory is still the disk. The directory is then set
  // back before the assertions, since a failing ASSERT leaves the test at once and a disk in use
  // as working directory cannot be unmounted normally.
  const std::vector<uint8_t> table = FileBytes("R.PHR");
  std::filesystem::current_path(dir_.path());
  EXPECT_EQ(Cell(Comp4().proximity), "Two blocks north of ");
  const std::string refusal =
      disk.Mounted() ? "R.PHR: on a read-only disk" : "R.PHR: no permission to write it";
  const std::vector<std::string> lines = console.MessageLines();
  const auto refused =
      std::ranges::find(lines, "Phrase NOT stored: " + refusal + ".  Press any key...");
  // The line after the refusal is read through `refused`, so both iterators are checked before it
  // is used.
  ASSERT_NE(refused, lines.end());
  ASSERT_NE(refused + 1, lines.end());
  // The F4 label is still blank in the phrase line that follows the refusal, so nothing was stored
  // in memory either.
  EXPECT_EQ(refused[1].substr(0, 29), " F3Two blocks F4           F5");
  EXPECT_EQ(table, phrases_);
}

// Another station stores phrases into the same table file while this one
// runs, one in a record this station does not touch and one in the record
// it stores into: both stay beside this station's phrase.
TEST_F(GridPageTest, PhrasesAnotherStationStoredMeanwhileStay) {
  SetPhrase(92, 11, 0, "6/98");
  SetPhrase(175, 20, 0, "Two blocks north of the subject");
  // The other station is a process of its own, whose exit status reports a failed write. It takes
  // phrase 2 of the proximity record and phrase 3 of the date record, while this station stores
  // phrase 1 of the date record.
  const auto other_station = [this] {
    const int status = testing::ExitCode(testing::Spawn([this] {
      std::vector<uint8_t> table = FileBytes("R.PHR");
      PhraseTable(table).Record(175, 20)->SetPhrase(2, "B's proximity");
      PhraseTable(table).Record(92, 11)->SetPhrase(3, "B's date");
      const int fd = ::open("R.PHR", O_WRONLY);
      // Only the two records are written, each at its own offset in the file, so the rest of the
      // table is not overwritten with what this process read earlier.
      for (const auto& [k, width] : {std::pair{175, 20}, std::pair{92, 11}}) {
        const std::span<uint8_t> record = PhraseTable(table).Record(k, width)->Bytes();
        const off_t at = off_t(record.data() - table.data());
        if (::pwrite(fd, record.data(), record.size(), at) != ssize_t(record.size())) return 1;
      }
      return ::close(fd);
    }));
    ASSERT_EQ(status, 0);
  };
  Run("{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}3/98{Alt-F4}{Enter}{Esc}NNN", "1", false,
      other_station);
  // Phrase 1 from this station and phrase 3 from the other one share a record. Both survive only
  // if the store does not put back the record as it was read at the start.
  EXPECT_EQ(PhraseInFile(92, 11, 1), "3/98");
  EXPECT_EQ(PhraseInFile(92, 11, 0), "6/98");
  EXPECT_EQ(PhraseInFile(92, 11, 3), "B's date");
  EXPECT_EQ(PhraseInFile(175, 20, 2), "B's proximity");
  // The table keeps 27 characters of this phrase, more than the 20 that fit into the field.
  EXPECT_EQ(PhraseInFile(175, 20, 0), "Two blocks north of the sub");
}

TEST_F(GridPageTest, NotApplicableIsNoChangeButTheCheckMarkIs) {
  // F3 in the first field puts in "N/A". No N follows Esc in the script because no save question
  // may come.
  RecordingConsole& console = Run("{F3}{Esc}");
  EXPECT_EQ(Cell(Comp4().address1), "N/A");
  for (const std::string& line : console.MessageLines())
    EXPECT_NE(line, "Save Market Data Analysis Report? (Y/N) Y");
}

TEST_F(GridPageTest, RowColouringFlagsOldSalesAndDifferingAdjustments) {
  // The location row below depends on this setting.
  init_.ColourDifferingAdjustments = true;
  SaveComparables([](ReportView r) {
    const auto row = [&](int k, int rr, const char* d, const char* a) {
      r.SetText(report::Page1Column(k).description[size_t(rr)], d);
      r.SetText(report::Page1Column(k).adjustment[size_t(rr)], a);
    };
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    // 200 and 179 days before the appraisal of 12 May 1998.
    row(0, report::kDateOfSaleRow, "10/24/97", "");
    row(1, report::kDateOfSaleRow, "11/14/97", "");
    row(2, report::kDateOfSaleRow, "11/14/97", "");
    // Columns 0 and 1 have the same description apart from upper and lower case but different
    // adjustments, 0 and +500, so both are flagged. Column 2 is the only "Good" and has nothing to
    // differ from.
    row(0, report::kLocationRow, "Average", "0");
    row(1, report::kLocationRow, "AVERAGE", "+500");
    row(2, report::kLocationRow, "Good", "-500");
  });
  RecordingConsole& console = Run("{Esc}");
  // The first read shows the page as composed on entry, before any field has been left.
  const auto& shot = console.Reads().front();
  const uint8_t high = settings().HighlightAttr, plain = settings().FieldAttr;
  // The three descriptions start at columns 18, 39 and 60. A sale 200 days old is flagged and one
  // 179 days old is not.
  EXPECT_EQ(shot.Attr(11, 18), high);
  EXPECT_EQ(shot.Attr(11, 39), plain);
  EXPECT_EQ(shot.Attr(12, 18 + 1), high);  // the first cell is being edited elsewhere
  EXPECT_EQ(shot.Attr(12, 39), high);
  EXPECT_EQ(shot.Attr(12, 60), plain);
}

TEST_F(GridPageTest, AltF10SavesAtOnceAndAsksNothingWithoutAChange) {
  RecordingConsole& unchanged = Run("{Alt-F10}{Esc}");
  for (const std::string& line : unchanged.MessageLines())
    EXPECT_NE(line, "Save Market Data Analysis Report? (Y/N) Y");
  Stored();
  // Without a change nothing is stored, so the status differs from the 0 expected after the real
  // save below.
  EXPECT_EQ(stored_status_, 4);

  RecordingConsole& changed = Run("9 Oak Ct{Alt-F10}Y{Esc}");
  ReportBuffer stored = Stored();
  EXPECT_EQ(stored_status_, 0);
  EXPECT_EQ(stored.View().Text(Comp4().address1), "9 Oak Ct");
  // Saved: Esc asks no more.
  EXPECT_EQ(changed.MessageLines().back().find("MODIFIED"), std::string::npos);
}

// The area is 1650 - 1470 = 180 square feet short of the subject's, and at 25.00 each that makes
// +4500. The price per foot is 100000 / 1470 = 68.03, and the adjusted price 100000 + 4500 =
// 104500.
TEST_F(GridPageTest, PageTwoLivingAreaRecomputesTheAreaAdjustmentAndPricePerFoot) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(0).sales_price, "100000");
  });
  report_.View().SetText(report::Page1SubjectColumn().living_area_adjustment, "25.00");
  report_.View().SetText(report::Page2SubjectColumn().living_area, "1650");
  // Page 2 opens on comparable 4's room count; Down to its living area.
  RecordingConsole& console = Run("{PgDn}{Down}1470{Enter}{Esc}NNN");
  EXPECT_EQ(Cell(report::Page2Column(0).living_area_adjustment), "+4500");
  EXPECT_EQ(Cell(report::Page1Column(0).price_per_sq_ft), "68.03");
  EXPECT_EQ(Cell(Comp4().adjusted_price), "104500");
  // The rate line is up only while the cursor is in a living area field, so the recorded reads are
  // searched for it.
  bool rate_shown = false;
  for (const auto& shot : console.Reads())
    rate_shown |= shot.Text(23, 0, 54) ==
                  "Current adj/sf=  25.00   Return to Comp 1-3 to change.";
  EXPECT_TRUE(rate_shown);
}

TEST_F(GridPageTest, ExtraAdjustmentAboveTheRoomCount) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(0).sales_price, "100000");
  });
  // Right to the room count adjustment, Up into the extra adjustment, Up
  // again back to page 1 on the last adjustment of the column.
  RecordingConsole& console = Run("{PgDn}{Right}{Right}{Right}{Up}1500{Up}{Esc}NNN");
  // Unlike the adjustments of the grid rows, this cell gets no plus: it is edited outside the sign
  // rule. Its amount still counts in the net adjustment.
  EXPECT_EQ(Cell(report::ExtraAdjustment(0)), "1500");
  EXPECT_EQ(Cell(Comp4().net_adjustment), "1500");
  // The read of Esc, before the three questions.
  const auto& last = console.Reads().at(console.Reads().size() - 4);
  EXPECT_EQ(last.Text(8, 18, 9), " Descript");
  // Row 17, column 30 is the last adjustment of comparable 4, reached through the `return_field`
  // that page 2 left behind.
  EXPECT_EQ(last.cursor_row, 17);
  EXPECT_EQ(last.cursor_col, 30);
}

TEST_F(GridPageTest, FinancingWindowShowsTheMarketConditions) {
  report_.View().SetText(report::kMarketConditions,
                         "Conventional financing is readily available at market rates and "
                         "concessions are not typical.");
  // To the first financing description, F2 twice, then on down the column.
  RecordingConsole& console =
      Run("{Down}{Down}{Down}{Down}{Down}{Down}{F2}{F2}{Down}{Down}{Esc}");
  const auto& reads = console.Reads();
  // Six Downs, two F2, two Downs and Esc make eleven reads. Each read records the screen before
  // its key acts: 6 is the financing field with the window closed, 7 has it open, 8 has it closed
  // again.
  ASSERT_EQ(reads.size(), 11u);
  EXPECT_EQ(reads[6].Text(23, 0, 36), "F2 - Toggle Financing Window on/off.");
  EXPECT_EQ(reads[7].Text(13, 21, 48), " FINANCING (General prevalent market conditions)");
  EXPECT_EQ(reads[7].Text(14, 20, 2), "╟─");
  // Words are wrapped whole: "market" would stretch this line to 53 characters, so it starts the
  // next one.
  EXPECT_EQ(reads[7].Text(15, 22, 50), "Conventional financing is readily available at    ");
  EXPECT_EQ(reads[7].Text(16, 22, 36), "market rates and concessions are not");
  EXPECT_EQ(reads[8].Text(13, 21, 10), reads[6].Text(13, 21, 10));  // closed again
  // Leaving the financing rows puts row 23 back.
  EXPECT_EQ(reads[10].Text(23, 0, 42), "Press ALT-F2 to search comparable database");
}

// "5/97" counts from the first of the month: 1 May 1997 to 12 May 1998 is 376 days. Typing "/6"
// starts the calculator, and six per cent a year on 100000 for slightly over a year gives a little
// more than 6000.
TEST_F(GridPageTest, TimeCalculatorFillsTheDateAdjustment) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(0).sales_price, "100000");
    r.SetText(report::Page1Column(0).description[report::kDateOfSaleRow], "5/97");
  });
  // End puts the cursor behind the date, so that Right leaves the field for the adjustment instead
  // of moving within the text.
  RecordingConsole& console =
      Run("{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{End}{Right}/6{Enter}{Esc}NNN");
  const std::string adjustment = Cell(Comp4().adjustment[report::kDateOfSaleRow]);
  // An ASSERT, since the lines below take the first character and the rest of the text, which an
  // empty cell does not have.
  ASSERT_FALSE(adjustment.empty());
  EXPECT_EQ(adjustment[0], '+');
  EXPECT_GT(std::stoi(adjustment.substr(1)), 6000);
  EXPECT_EQ(Cell(Comp4().net_adjustment), adjustment.substr(1));
  bool days_shown = false;
  for (const auto& shot : console.Reads())
    days_shown |= shot.Text(23, 0, 26) == "This comp is 376 days old.";
  EXPECT_TRUE(days_shown);
}

// Gross adds the amounts without their signs, (20000 + 9000) / 100000 = 29 %; net keeps the signs,
// (20000 - 9000) / 100000 = 11 %. Only the gross figure is expected to be flagged.
TEST_F(GridPageTest, LargeAdjustmentsAndPercentagesAreFlagged) {
  SaveComparables([](ReportView r) {
    const report::Page1Comparable& c = report::Page1Column(0);
    r.SetText(c.address1, "9 Oak Ct");
    r.SetText(c.sales_price, "100000");
    r.SetText(c.adjustment[report::kLocationRow], "+20000");
    r.SetText(c.adjustment[report::kSiteViewRow], "-9000");
  });
  // Recomputed at start: gross 29 %, net 11 %.
  RecordingConsole& console = Run("{Esc}NN", "1", true);
  const auto& shot = console.Reads().front();
  const uint8_t high = settings().HighlightAttr, plain = settings().FieldAttr;
  EXPECT_EQ(shot.Text(21, 18, 2), "29");
  EXPECT_EQ(shot.Attr(21, 18), high);
  EXPECT_EQ(shot.Text(21, 23, 2), "11");
  EXPECT_EQ(shot.Attr(21, 23), plain);
  EXPECT_EQ(shot.Attr(12, 30), high);  // 20000 is over 10 % of the price
  // 9000 is 9 % of the price and stays below the limit for a single adjustment.
  EXPECT_EQ(shot.Attr(13, 30), plain);
}

// The read at which row 24 first shows `text`, or -1.
int ReadShowing(const RecordingConsole& console, std::string_view text) {
  const auto& reads = console.Reads();
  // Only the first `text.size()` columns are compared, so whatever stands further right on the row
  // does not matter.
  for (size_t i = 0; i < reads.size(); ++i)
    if (reads[i].Text(24, 0, int(text.size())) == text) return int(i);
  return -1;
}

TEST_F(GridPageTest, NumberCellWithLettersSaysWhatWasReadAndKeepsTheCursor) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(0).sales_price, "100000");
  });
  struct Case {
    std::string_view after, adjustment, net;
  };
  // The typed text ends in two letters O, so only "25" counts as number. A second Enter accepts
  // it, sign included, and 25 goes into the net; replacing the letters by zeros gives 2500, the
  // comma being ignored.
  constexpr Case kCases[] = {
      {"{Enter}", "+2,5OO", "25"},                     // Enter again keeps it as typed
      {"{Backspace}{Backspace}00{Enter}", "+2,500", "2500"},  // corrected
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.after);
    RecordingConsole& console =
        Run(std::string(kToLocation) + "{Right}2,5OO{Enter}" + std::string(c.after) + "{Esc}NNN");
    const int warned = ReadShowing(console, "2,5OO: read as 25; type digits only");
    // Stops the case when the notice never came, as -1 would be a wild index in the next line.
    ASSERT_GE(warned, 0);
    const auto& shot = console.Reads()[size_t(warned)];
    EXPECT_EQ(shot.cursor_row, 12);  // still in the location adjustment
    // While the notice stands, the net adjustment must look as it did on entry: a doubtful number
    // is not yet added in.
    EXPECT_EQ(shot.Text(20, 30, 8), console.Reads().front().Text(20, 30, 8));  // net unchanged
    EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), c.adjustment);
    EXPECT_EQ(Cell(Comp4().net_adjustment), c.net);
  }
}

TEST_F(GridPageTest, ExtraAdjustmentWithLettersSaysWhatWasRead) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(0).sales_price, "100000");
  });
  // Up from the room count adjustment into the extra adjustment; Enter
  // after the notice keeps it as typed.
  RecordingConsole& console = Run("{PgDn}{Right}{Right}{Right}{Up}15OO{Enter}{Enter}{Esc}NNN");
  // Page 2 has its own edit loop for this cell. The first Enter brings the notice, the second
  // accepts the text, and only then does Esc act on the room count adjustment.
  EXPECT_GE(ReadShowing(console, "15OO: read as 15; type digits only"), 0);
  EXPECT_EQ(Cell(report::ExtraAdjustment(0)), "15OO");
  EXPECT_EQ(Cell(Comp4().net_adjustment), "15");
}

// This notice differs from the one for letters, which a second Enter gets past. Were the second
// Enter accepted here, the cursor would move on and the corrected value would land in another
// cell.
TEST_F(GridPageTest, NegativeQuantitiesAreRefusedUntilCorrected) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(0).sales_price, "135000");
  });
  report_.View().SetText(report::Page1SubjectColumn().living_area_adjustment, "40.00");
  report_.View().SetText(report::Page2SubjectColumn().living_area, "1650");
  struct Case {
    std::string_view to, typed, fixed;
    ReportField cell;
    std::string_view area_adjustment;  // figured from the area as corrected
  };
  // The three cells are the price on page 1, and the living area and room count on page 2. For the
  // area, (1650 - 1590) * 40.00 = 2400 shows that the adjustment was figured from the corrected
  // value.
  const Case kCases[] = {
      {"{Down}{Down}{Down}", "-135000", "135000", Comp4().sales_price, ""},
      {"{PgDn}{Down}", "-1590", "1590", report::Page2Column(0).living_area, "+2400"},
      {"{PgDn}", "-3", "7", report::Page2Column(0).total_rooms, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    // Enter twice does not keep it; emptied and typed again it goes.
    RecordingConsole& console = Run(std::string(c.to) + std::string(c.typed) +
                                    "{Enter}{Enter}{Home}{Ctrl-End}" + std::string(c.fixed) +
                                    "{Enter}{Esc}NNN");
    EXPECT_GE(ReadShowing(console, std::string(c.typed) +
                                       ": cannot be negative; type it without the sign"),
              0);
    EXPECT_EQ(Cell(c.cell), c.fixed);
    // Only the living area case names an adjustment to compare.
    if (!c.area_adjustment.empty()) {
      EXPECT_EQ(Cell(report::Page2Column(0).living_area_adjustment), c.area_adjustment);
    }
  }
}

TEST_F(GridPageTest, NotApplicablePriceRecomputesTheColumnAndIsSaved) {
  SaveComparables([](ReportView r) {
    const report::Page1Comparable& c = report::Page1Column(0);
    r.SetText(c.address1, "9 Oak Ct");
    r.SetText(c.sales_price, "100000");
    r.SetText(c.adjustment[report::kLocationRow], "+5000");
    // These are the figures that fit a price of 100000: 5000 is 5 %, the sum is 105000 and 100000
    // / 1650 = 60.61. They are filled in so that the test can see them being cleared.
    r.SetText(c.net_plus, "X");
    r.SetText(c.net_adjustment, "5000");
    r.SetText(c.gross_percent, "5");
    r.SetText(c.net_percent, "5");
    r.SetText(c.adjusted_price, "105000");
    r.SetText(c.price_per_sq_ft, "60.61");
    r.SetText(report::Page2Column(0).living_area, "1650");
  });
  // Reads 0 to 2 are the Downs, 3 is F3 and 4 is Enter, so read 5 is the first to show the page
  // after the price was left.
  RecordingConsole& console = Run("{Down}{Down}{Down}{F3}{Enter}{Alt-F10}Y{Esc}");
  EXPECT_EQ(Cell(Comp4().sales_price), "N/A");
  // No figure derived from the price is shown as a number: the adjusted
  // price is not the net adjustment alone, the price per foot not 0.00.
  const size_t after_enter = 5;
  // The net adjustment does not depend on the price and stays; it is shown with a comma but stored
  // without one.
  EXPECT_EQ(console.ShotText(after_enter, 20, 30, 8), "   5,000");
  EXPECT_EQ(console.ShotText(after_enter, 21, 29, 9), "         ");
  EXPECT_EQ(console.ShotText(after_enter, 6, 32, 6), "      ");
  EXPECT_EQ(Cell(Comp4().net_adjustment), "5000");
  EXPECT_EQ(Cell(Comp4().adjusted_price), "");
  EXPECT_EQ(Cell(Comp4().price_per_sq_ft), "");
  ReportBuffer stored = Stored();
  // The same cells are checked in the module's copy and in the saved report, as an old figure
  // could survive in either.
  for (ConstReportView v : {Copy(), ConstReportView(stored.View())}) {
    EXPECT_EQ(v.Text(Comp4().adjusted_price), "");
    EXPECT_EQ(v.Text(Comp4().gross_percent), "");
    EXPECT_EQ(v.Text(Comp4().net_percent), "");
    EXPECT_EQ(v.Text(Comp4().price_per_sq_ft), "");
  }
}

TEST_F(GridPageTest, PageTwoSubjectSaysTheFormsProgramKeepsIt) {
  // F9 from comparable 4's room count goes back to the subject's last row.
  RecordingConsole& console = Run("{PgDn}{F9}{F3}{Esc}NNN");
  const int notice = ReadShowing(
      console, "SUBJECT: the forms program keeps the subject; change it there (not saved here)");
  ASSERT_GE(notice, 0);
  // The cursor row confirms that the notice belongs to the subject's last row and not to the
  // column F9 came from.
  EXPECT_EQ(console.Reads()[size_t(notice)].cursor_row, 18);
  // After the first key the field's own phrase line is back.
  EXPECT_EQ(console.Reads().at(size_t(notice) + 1).Text(24, 0, 3), " F3");
}

}  // namespace
}  // namespace zeb
