/*
 * Drives the comp file through files on disk and scripted keys: creation, numbering, saving, the
 * clean-up after a read, and the refusal of foreign or damaged files. The tests share the
 * fixture's comp_ and console_; keys are queued with Keys before the call that will ask, and the
 * messages shown are read back from console_. New IDs are expected with their leading blanks, the
 * form in which they are stored.
 */
#include "market/comps/comp_file.h"

#include <filesystem>
#include <fstream>

#include "market/comps/comps_test_support.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/test_support.h"

namespace zeb::comps {
namespace {

using testing::CompsTest;

class CompFileTest : public CompsTest {};

TEST_F(CompFileTest, MissingFileIsCreatedWithItsKeys) {
  OpenComps();
  const std::string id = Save("", [](CompRecord&) {});
  EXPECT_EQ(id, "          1");
  CloseCompFile(comp_);
  std::unique_ptr<RecordFile> file;
  // Opened through RecordFile and not through the comp code, so the keys counted are those the
  // file itself holds.
  ASSERT_EQ(RecordFile::Open("ZEBCOMPS.DAT", true, file), kOk);
  EXPECT_EQ(file->spec().keys.size(), 6u);
  EXPECT_EQ(file->RecordCount(), 1);
}

TEST_F(CompFileTest, NextIdSkipsTextIdsAndFollowsTheGreatestNumber) {
  OpenComps();
  Save("1", [](CompRecord&) {});
  Save("7", [](CompRecord&) {});
  Save("S1234", [](CompRecord&) {});
  // A text ID inside the numeric range must not hand out an existing number.
  Save("8-B", [](CompRecord&) {});
  // 7 is the greatest all-digit ID, so 8 comes next although "8-B" is stored; the comp saved here
  // then leads to 9.
  EXPECT_EQ(Save("", [](CompRecord&) {}), "          8");
  EXPECT_EQ(Save("", [](CompRecord&) {}), "          9");
}

TEST_F(CompFileTest, LowestIdRaisesTheNextAndHighestIdIsNeverPassed) {
  init_settings().LowestCompId = "        500";
  init_settings().HighestCompId = "        501";
  OpenComps();
  Save("3", [](CompRecord&) {});
  // The stored 3 would give 4, but the lowest ID lifts it to 500. 501 still fits, and the save
  // after it would need 502.
  EXPECT_EQ(Save("", [](CompRecord&) {}), "        500");
  EXPECT_EQ(Save("", [](CompRecord&) {}), "        501");
  // The cleared record has a blank ID, which makes SaveComp ask for a number.
  comp_.record.Clear();
  size_t length = 0;
  EXPECT_NE(SaveComp(comp_, length), kOk);
  EXPECT_NE(console_->MessageLines().back().find("No comp ID"), std::string::npos);
}

TEST_F(CompFileTest, SaveUpdatesAnExistingIdAndStampsIt) {
  DirectoryNumber = 0;
  OpenComps();
  Save("42", [](CompRecord& r) { r.SetSalesPrice(100000); });
  Save("42", [](CompRecord& r) { r.SetSalesPrice(120000); });
  LoadCompById(comp_, "         42");
  EXPECT_EQ(comp_.record.SalesPrice(), 120000);
  EXPECT_EQ(comp_.record.Text(kId), "42");  // trimmed for the screens
  EXPECT_EQ(comp_.record.Date(kModifiedDate), (DateRecord{12, 5, 1998}));
  // No comp 43 is stored, so the load must empty the buffer and not leave the price of 42 in it.
  LoadCompById(comp_, "         43");
  EXPECT_EQ(comp_.record.SalesPrice(), 0);
}

TEST_F(CompFileTest, StoredLengthFollowsTheLastNonZeroByte) {
  CompRecord r;
  // 463 is the floor, reached by an empty record; above it the length is the offset of the last
  // non-zero byte plus one.
  EXPECT_EQ(r.StoredLength(), 463u);
  r.Bytes()[600] = 'x';
  EXPECT_EQ(r.StoredLength(), 601u);
  r.Bytes()[621] = 'y';
  EXPECT_EQ(r.StoredLength(), 622u);
}

TEST_F(CompFileTest, NormalizeResetsBadValuesAndClearsTheUnreadPart) {
  CompRecord r;
  r.SetBedrooms(150);
  r.SetLivingArea(-3);
  r.SetSalesPrice(10'000'000);
  r.SetStreetNumber(1'000'000);
  r.SetDate(kClosedDate, DateRecord{31, 13, 1995});
  // Day 0 is allowed, so only the closed date with month 13 brings up the question, and one Enter
  // answers it.
  r.SetDate(kContractDate, DateRecord{0, 5, 1995});
  r.SetText(kNeighborhood, "Oak Hills           ");
  r.SetText(kQuality, "Average");
  r.Bytes()[kQuality.offset + kQuality.width] = 'x';  // no NUL in its room
  r.Bytes()[600] = 'z';
  Keys("{Enter}");
  // With 500 bytes read, offset 600 belongs to the unread part, so the 'z' there must go.
  NormalizeComp(r, 500);
  EXPECT_EQ(r.Bedrooms(), 0);
  EXPECT_EQ(r.LivingArea(), 0);
  EXPECT_EQ(r.SalesPrice(), 0);
  EXPECT_EQ(r.StreetNumber(), 0);
  EXPECT_EQ(r.Date(kClosedDate), DateRecord{});
  EXPECT_EQ(r.Date(kContractDate), (DateRecord{0, 5, 1995}));
  EXPECT_EQ(r.Text(kNeighborhood), "Oak Hills");
  EXPECT_EQ(r.Bytes()[600], 0);
  EXPECT_EQ(console_->MessageLines().at(0), "Error in Date");
}

TEST_F(CompFileTest, DateChecks) {
  // Zero parts pass, and day 31, month 12, 1900 lies on all three limits; each refused case breaks
  // just one of them.
  struct Case {
    DateRecord date;
    bool valid;
  } cases[] = {{{0, 0, 0}, true},      {{0, 5, 1995}, true}, {{0, 0, 1995}, true},
               {{31, 12, 1900}, true}, {{1, 13, 1995}, false}, {{32, 1, 1995}, false},
               {{1, 1, 1899}, false}};
  for (const Case& c : cases) EXPECT_EQ(ValidCompDate(c.date), c.valid) << int(c.date.month);
}

TEST_F(CompFileTest, StatusLetterIsUpperCasedOrAskedFor) {
  OpenComps();
  // "a" is a letter and needs no question. "1" and the empty status ask, and the answer is stored:
  // Enter as a blank, p in upper case.
  struct Case {
    const char* status;
    const char* keys;
    const char* stored;
    bool asked;
  } cases[] = {{"a", "", "A", false}, {"1", "{Enter}", " ", true}, {"", "p", "P", true}};
  int id = 1;
  for (const Case& c : cases) {
    Keys(c.keys);
    comp_.record.Clear();
    // Each case has an ID of its own, so none runs into the comp stored by the one before.
    comp_.record.SetText(kId, std::to_string(id++));
    comp_.record.SetText(kStatus, c.status);
    size_t length = kCompSize;
    ASSERT_EQ(ValidateAndSaveComp(comp_, length), kOk);
    EXPECT_EQ(comp_.record.Text(kStatus), c.stored) << c.status;
    EXPECT_EQ(console_->Shots() > 0, c.asked) << c.status;
  }
}

TEST_F(CompFileTest, ForeignFileIsReportedAndNothingIsOverwritten) {
  {
    std::ofstream out("ZEBCOMPS.DAT", std::ios::binary);
    out << "this is a letter, not a comp file";
  }
  Keys("{Enter}{Enter}");
  EXPECT_NE(OpenCompFile(comp_, 0, "ZEBCOMPS.DAT"), kOk);
  EXPECT_FALSE(comp_.file.IsOpen());
  // Only a missing file is created, so the letter must still be there byte for byte.
  std::ifstream in("ZEBCOMPS.DAT", std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "this is a letter, not a comp file");
  bool said = false;
  for (const std::string& line : console_->MessageLines())
    said = said || line == "Error opening Comp File";
  EXPECT_TRUE(said);
}

// The system's other keyed files open as well as a comp file would: only
// the comp file's record length and keys make one.
TEST_F(CompFileTest, FilesOfAnotherLayoutAreNoCompFiles) {
  struct Case {
    const char* name;
    std::vector<uint8_t> spec;
  };
  const Case kCases[] = {{"ADDM.DAT", zeb::testing::MarketSpec()},
                         {"ZEBCOMNT.DAT", zeb::testing::CommentSpec()},
                         {"ZEBPSU.DAT", zeb::testing::PrinterSetupSpec()}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(zeb::testing::CreateFile(c.name, c.spec), kOk);
    Keys("{Enter}");
    EXPECT_EQ(OpenCompFile(comp_, 0, c.name), kNotACompFile);
    EXPECT_FALSE(comp_.file.IsOpen());
    EXPECT_EQ(console_->MessageLines().at(0),
              "Error opening Comp File: " + std::string(c.name) + " is not a comp file");
  }
  // The counterpart: a file with the comp specification opens under another name, since the name
  // plays no part in the check.
  ASSERT_EQ(zeb::testing::CreateFile("OTHER.DAT", zeb::testing::CompSpec()), kOk);
  OpenComps("OTHER.DAT");
}

TEST_F(CompFileTest, DamagedFileIsReportedAndTheProgramGoesOn) {
  OpenComps();
  for (int i = 0; i < 200; ++i) Save("", [](CompRecord& r) { r.SetText(kQuality, "Average"); });
  CloseCompFile(comp_);
  // These are SQLite's log and shared-memory files; they go so that no logged pages can stand in
  // for the overwritten ones.
  std::filesystem::remove("ZEBCOMPS.DAT-wal");
  std::filesystem::remove("ZEBCOMPS.DAT-shm");
  {
    std::fstream f("ZEBCOMPS.DAT", std::ios::in | std::ios::out | std::ios::binary);
    // The junk covers offsets 8192 to 48191 and the start of the file stays, so the damage may
    // show at the open or only at a read.
    f.seekp(8192);
    const std::string junk(40000, '\x5A');
    f.write(junk.data(), std::streamsize(junk.size()));
  }
  Keys("{Enter}{Enter}{Enter}{Enter}{Enter}");
  if (OpenCompFile(comp_, 0, "ZEBCOMPS.DAT") == kOk) LoadCompById(comp_, "150");
  EXPECT_EQ(comp_.record.Text(kQuality), "");  // nothing damaged is shown as a comp
  const std::vector<std::string> lines = console_->MessageLines();
  ASSERT_FALSE(lines.empty());
  // Either outcome passes: the open refuses the file, or a call reports status 2, Btrieve's I/O
  // error.
  EXPECT_TRUE(lines[0] == "Error opening Comp File" ||
              lines[0].starts_with("Error on Btrieve Call error code = 2."))
      << lines[0];
}

}  // namespace
}  // namespace zeb::comps
