/*
 * Runs the save offer and the comp screen with scripted keys, then checks the report, the changed
 * flags and the comp file. The fixture fills a report with a subject and a second comparable, both
 * marked as changed. Keys are queued before the call that reads them, and a script must answer
 * each prompt in turn, status messages included. Results are mostly checked through a separately
 * opened comp file, so that they show what was stored and not what an edit buffer holds.
 */
#include "market/comps/report_comps.h"

#include <fstream>

#include "kit/screen/text_utils.h"
#include "market/comps/comps_test_support.h"
#include "market/comps/comp_screen.h"
#include "market/comps/edit_comp.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"

namespace zeb::comps {
namespace {

class SaveReportCompsTest : public testing::CompsTest {
 protected:
  void SetUp() override {
    CompsTest::SetUp();
    ReportView v = report_.View();
    v.SetText(report::kFileNumber, "512");
    v.SetText(report::kSubjectAddress, "123 N MAIN ST");
    v.SetText(report::kNeighborhoodName, "Maple Ridge");
    // The figures carry a dollar sign and commas on purpose, so that the import has to read them
    // as a user types them.
    v.SetText(report::Page1SubjectColumn().sales_price, "$150,000");
    v.SetText(report::Page1SubjectColumn().date_of_sale, "6/95");
    v.SetText(report::Page2SubjectColumn().living_area, "1,650");
    v.SetText(report::Page2SubjectColumn().total_rooms, "7");
    // The accessors count from 0: this is the second comparable, whose changed flag is changed_[2]
    // and whose ID field is CompId(1).
    v.SetText(report::Page1Column(1).address1, "77 Elm St");
    v.SetText(report::Page1Column(1).sales_price, "120,500");
    v.SetText(report::Page1Column(1).description[report::kDateOfSaleRow], "6/15/95");
    v.SetText(report::Page2Column(1).description[report::kFireplaces], "2 Fpl");
  }

  // Reads the stored comp of that ID (11 characters as stored).
  CompRecord Stored(std::string_view id) {
    // Opens the file anew instead of using the fixture's comp_. An ID that is not in the file
    // gives a record with price 0, which the tests below take as nothing stored.
    CompFile file;
    EXPECT_EQ(OpenCompFile(file, 0, "ZEBCOMPS.DAT"), kOk);
    LoadCompById(file, id);
    CompRecord r = file.record;
    CloseCompFile(file);
    return r;
  }

  ReportBuffer report_;
  // Subject and second comparable; the offer skips the two columns whose flag is false.
  ColumnFlags changed_{true, false, true, false};
};

TEST_F(SaveReportCompsTest, SubjectAndChangedColumnGetNewIds) {
  // Save COMPS? Enter; each property PgDn (save and next), Enter at the status.
  Keys("{Enter}{PgDn}{Enter}{PgDn}{Enter}");
  SaveReportComps(report_.View(), changed_);
  EXPECT_EQ(changed_, (ColumnFlags{false, false, false, false}));
  // Neither property had an ID, so they are numbered in the order they are saved, the subject
  // first. The report holds IDs right-justified to 11 characters.
  EXPECT_EQ(report_.View().Text(report::kSubjectCompId), "          1");
  EXPECT_EQ(report_.View().Text(report::CompId(1)), "          2");
  const CompRecord subject = Stored("          1");
  EXPECT_EQ(subject.StreetNumber(), 123);
  EXPECT_EQ(subject.Text(kDirection), "N");
  EXPECT_EQ(subject.Text(kStreetName), "MAIN ST");
  EXPECT_EQ(subject.SalesPrice(), 150000);
  EXPECT_EQ(subject.LivingArea(), 1650);
  EXPECT_EQ(subject.TotalRooms(), 7);
  // The subject's "6/95" has no day, so the day is 0, and it goes to the contract date. The
  // comparable's "6/15/95" below goes to the closed date with day 15.
  EXPECT_EQ(subject.Date(kContractDate), (DateRecord{0, 6, 1995}));
  EXPECT_EQ(subject.Text(kFileNumber), "512");
  const CompRecord comparable = Stored("          2");
  EXPECT_EQ(comparable.StreetNumber(), 77);
  EXPECT_EQ(comparable.SalesPrice(), 120500);
  EXPECT_EQ(comparable.Date(kClosedDate), (DateRecord{15, 6, 1995}));
  EXPECT_EQ(comparable.Text(kFireplace), "2 Fpl");
}

TEST_F(SaveReportCompsTest, MarkerFileMakesTheSubjectIdTheFileNumber) {
  // The file is empty because only its presence in the current directory counts.
  std::ofstream("rid2cid") << "";
  changed_ = {true, false, false, false};
  Keys("{Enter}{PgDn}{Enter}");
  SaveReportComps(report_.View(), changed_);
  EXPECT_EQ(Trim(report_.View().Text(report::kSubjectCompId)), "S512");
  EXPECT_EQ(Stored("S512").StreetNumber(), 123);
  // Saved again: the same comp is updated, not a second one made.
  changed_[0] = true;
  // The report now holds S512 as the subject's ID, so this save loads that comp first and changes
  // its price.
  report_.View().SetText(report::Page1SubjectColumn().sales_price, "151000");
  Keys("{Enter}{PgDn}{Enter}");
  SaveReportComps(report_.View(), changed_);
  EXPECT_EQ(Stored("S512").SalesPrice(), 151000);
  CompFile file;
  ASSERT_EQ(OpenCompFile(file, 0, "ZEBCOMPS.DAT"), kOk);
  // The next free number is still 1, which shows that both saves used the S ID.
  ASSERT_TRUE(AssignNextCompId(file));
  EXPECT_EQ(Trim(file.record.Text(kId)), "1");  // no numbered comp was made beside it
}

TEST_F(SaveReportCompsTest, EscAsksToSaveAndNoKeepsTheFlag) {
  changed_ = {false, false, true, false};
  // Enter accepts the offer, Esc leaves the comp screen and n declines to save. The question comes
  // although nothing was typed, because SaveProperty marks the imported data as changed before
  // editing starts.
  auto& c = Keys("{Enter}{Esc}n");
  SaveReportComps(report_.View(), changed_);
  EXPECT_TRUE(changed_[2]);
  EXPECT_EQ(c.ShotText(2, 11, 27, 21), " Save Changes (Y/N)? ");
  EXPECT_EQ(Stored("          1").SalesPrice(), 0);  // nothing stored
}

TEST_F(SaveReportCompsTest, RefusedWriteKeepsTheFlagAndTheStoredComps) {
  OpenComps();
  // A comp stored beforehand shows that a refused write leaves earlier data intact; the new one
  // would have been number 2.
  Save("1", [](CompRecord& r) { r.SetSalesPrice(100000); });
  changed_ = {false, false, true, false};
  {
    // The file stays open here, so its log files are there: no write fits.
    testing::ScopedFullDisk full(1);
    // Save COMPS, Esc, save the changes, no status; then the error line.
    Keys("{Enter}{Esc}y{Enter}{Enter}");
    // The full disk lasts to the end of this block, so the checks after it read the file under
    // normal conditions.
    SaveReportComps(report_.View(), changed_);
  }
  EXPECT_TRUE(changed_[2]);
  // The report must not get an ID for a comp that was not stored, or a later save would look for
  // it.
  EXPECT_EQ(Trim(report_.View().Text(report::CompId(1))), "");
  bool refused = false;
  for (const std::string& line : console_->MessageLines())
    refused = refused || line.starts_with("Error on Btrieve Call error code =");
  EXPECT_TRUE(refused);
  EXPECT_EQ(Stored("          1").SalesPrice(), 100000);
  EXPECT_EQ(Stored("          2").SalesPrice(), 0);
}

TEST_F(SaveReportCompsTest, AnswerNoStoresNothing) {
  // The question comes before a comp file is chosen or opened, so answering no must not even
  // create the file.
  Keys("n");
  SaveReportComps(report_.View(), changed_);
  EXPECT_EQ(changed_, (ColumnFlags{true, false, true, false}));
  EXPECT_FALSE(std::filesystem::exists("ZEBCOMPS.DAT"));
}

TEST_F(SaveReportCompsTest, TypedIdFetchesOrCreatesAComp) {
  OpenComps();
  Save("7", [](CompRecord& r) { r.SetSalesPrice(70000); });
  comp_.record.Clear();
  bool changed = false;
  // Typing an ID that exists only fetches the comp, so changed stays false and Esc asks nothing.
  Keys("7{Enter}{Esc}");
  EditComp(comp_, "", changed);
  EXPECT_EQ(comp_.record.SalesPrice(), 70000);
  EXPECT_FALSE(changed);
  comp_.record.Clear();
  // No comp 88 exists, so the first Enter stores an empty one under that ID and changed becomes
  // true.
  Keys("88{Enter}{Enter}{Esc}");  // status prompt: Enter
  EditComp(comp_, "", changed);
  EXPECT_TRUE(changed);
  // A second handle reads the comp back, because comp_ would show 88 in its buffer even if nothing
  // had been written.
  CompFile other;
  ASSERT_EQ(OpenCompFile(other, 0, "ZEBCOMPS.DAT"), kOk);
  LoadCompById(other, "         88");
  EXPECT_EQ(other.record.Text(kId), "88");
}

TEST_F(SaveReportCompsTest, NegativeFiguresOfTheGridKeepTheStoredOnes) {
  OpenComps();
  Save("5", [](CompRecord& r) {
    r.SetSalesPrice(135000);
    r.SetLivingArea(1590);
    r.SetTotalRooms(7);
  });
  CloseCompFile(comp_);
  ReportView v = report_.View();
  // With this ID in the column, comp 5 is loaded before the import, which gives the negative
  // figures stored values to fall back on.
  v.SetText(report::CompId(1), "          5");
  v.SetText(report::Page1Column(1).sales_price, "-135000");
  v.SetText(report::Page2Column(1).living_area, "-1590");
  v.SetText(report::Page2Column(1).total_rooms, "-7");
  changed_ = {false, false, true, false};
  Keys("{Enter}{PgDn}{Enter}");
  SaveReportComps(report_.View(), changed_);
  const CompRecord stored = Stored("          5");
  EXPECT_EQ(stored.SalesPrice(), 135000);
  EXPECT_EQ(stored.LivingArea(), 1590);
  EXPECT_EQ(stored.TotalRooms(), 7);
  EXPECT_EQ(stored.Text(kStreetName), "Elm St");  // the rest came from the grid
}

TEST_F(SaveReportCompsTest, NegativeNumberTypedOnTheCompScreenIsRefused) {
  OpenComps();
  Save("7", [](CompRecord& r) { r.SetSalesPrice(135000); });
  bool changed = false;
  // Enter 21 times from the ID to the sales price; a negative price, a key
  // for the message, then Esc (nothing changed: no question).
  std::string keys;
  // One Enter moves on one field, so the index of the price field is also the number of Enters
  // needed to reach it from the ID.
  for (int i = 0; i < kFieldSalesPrice; ++i) keys += "{Enter}";
  auto& c = Keys(keys + "{Ctrl-End}-135000{Enter}x{Esc}");
  EditComp(comp_, "", changed);
  // The refused entry must leave the earlier price in the record, not its negative or 0.
  EXPECT_EQ(comp_.record.SalesPrice(), 135000);
  bool said = false;
  for (const std::string& line : c.MessageLines())
    said |= line.starts_with("A negative number cannot be stored here");
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace zeb::comps
