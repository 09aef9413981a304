// Two stations on one comp file, each a process of its own, on the
// embedded files and (as postgres.*) on the database server: comp saves
// never write over a comp this station did not read, and imports beside
// saves and beside each other both go on.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "market/comps/comp_import.h"
#include "market/comps/comp_loader.h"
#include "kit/screen/text_utils.h"
#include "market/comps/comps_test_support.h"
#include "market/report/stations_test_support.h"
#include "platform/recordmgr/server_test_support.h"

namespace zeb::comps {
namespace {

const auto* const kProcessDatabase =
    ::testing::AddGlobalTestEnvironment(new zeb::testing::ProcessDatabase);

using testing::ScriptConsole;
using zeb::testing::Baton;
using zeb::testing::ExitCode;
using zeb::testing::Spawn;

class CompStationsTest : public testing::CompsTest {
 protected:
  void SetUp() override {
    CompsTest::SetUp();
    // A fresh comp file on either engine (the server's outlives the directory).
    ASSERT_TRUE(zeb::testing::RemoveRecordFile("ZEBCOMPS.DAT"));
    OpenComps();
  }

  // Another station's save of a comp (`id` empty: a new one), in a child.
  static int OtherStationSaves(std::string id, std::string street) {
    return ExitCode(Spawn([id, street] {
      CompFile other;
      if (OpenCompFile(other, 0, "ZEBCOMPS.DAT") != kOk) return 90;
      LoadCompById(other, id);
      if (!id.empty() && other.read_id.empty()) other.record.SetText(kId, id);
      other.record.SetText(kStreetName, street);
      other.record.SetText(kStatus, "S");
      size_t length = kCompSize;
      const Status s = SaveComp(other, length);
      CloseCompFile(other);
      return int(s);
    }));
  }

  std::string StreetOf(std::string_view id) {
    LoadCompById(comp_, id);
    return std::string(comp_.record.Text(kStreetName));
  }
};

TEST_F(CompStationsTest, ReadCompChangedAtAnotherStationIsWrittenOverOnlyOnYes) {
  Save("5", [](CompRecord& r) { r.SetText(kStreetName, "MAIN ST"); });
  for (const char* answer : {"N", "Y"}) {
    SCOPED_TRACE(answer);
    LoadCompById(comp_, "5");  // this station reads comp 5
    const std::string theirs = std::string("OTHER STATION ") + answer;
    ASSERT_EQ(OtherStationSaves("5", theirs), kOk);
    ScriptConsole& console = Keys(answer);
    comp_.record.SetText(kStreetName, "MINE ST");
    size_t length = kCompSize;
    const Status s = SaveComp(comp_, length);
    ASSERT_EQ(console.MessageLines().size(), 1u);
    EXPECT_EQ(console.MessageLines()[0],
              "Another station changed comp 5 since you read it. Save yours over it? (Y/N) N");
    EXPECT_EQ(s, *answer == 'Y' ? kOk : kConflict);
    EXPECT_EQ(StreetOf("5"), *answer == 'Y' ? "MINE ST" : theirs);
  }
  // Unchanged since this station read (or saved) it: no question.
  ScriptConsole& console = Keys("");
  LoadCompById(comp_, "5");
  comp_.record.SetText(kStreetName, "AGAIN ST");
  size_t length = kCompSize;
  EXPECT_EQ(SaveComp(comp_, length), kOk);
  EXPECT_EQ(console.Shots(), 0u);
  EXPECT_EQ(StreetOf("5"), "AGAIN ST");
}

TEST_F(CompStationsTest, CompNotReadHereIsInsertedNeverUpdatedOverAnotherStations) {
  // This station starts a new comp 77 (not in the file when it looked);
  // another station stores comp 77 first.
  LoadCompById(comp_, "77");
  ASSERT_TRUE(comp_.read_id.empty());
  ASSERT_EQ(OtherStationSaves("77", "THEIRS ST"), kOk);
  ScriptConsole& console = Keys("x");
  comp_.record.SetText(kId, "77");
  comp_.record.SetText(kStreetName, "MINE ST");
  comp_.record.SetText(kStatus, "S");
  size_t length = kCompSize;
  EXPECT_EQ(SaveComp(comp_, length), kDuplicateKey);
  ASSERT_EQ(console.MessageLines().size(), 1u);
  EXPECT_EQ(console.MessageLines()[0],
            "Another station stored comp 77 meanwhile: yours is not saved.  Press any key...");
  EXPECT_EQ(StreetOf("77"), "THEIRS ST");

  // A new comp whose number another station took meanwhile gets the next.
  ASSERT_EQ(OtherStationSaves("", "NUMBERED ST"), kOk);  // comp 78
  const std::string id = Save("", [](CompRecord& r) { r.SetText(kStreetName, "NEW ST"); });
  EXPECT_EQ(id, "         79");
  EXPECT_EQ(StreetOf("78"), "NUMBERED ST");
}

// An import beside comp saves at another station: every save that said it
// succeeded is stored as saved, and every imported comp as imported.
TEST_F(CompStationsTest, StressImportRacingCompSaves) {
  constexpr int kComps = 200;
  CloseCompFile(comp_);
  const pid_t saver = Spawn([] {
    CompFile comp;
    if (OpenCompFile(comp, 0, "ZEBCOMPS.DAT") != kOk) return 90;
    for (int i = 0; i < kComps; ++i) {
      comp.record.Clear();
      comp.record.SetText(kStreetName, "SAVED " + std::to_string(i));
      comp.record.SetText(kStatus, "S");
      size_t length = kCompSize;
      if (SaveComp(comp, length) != kOk) return 1;
    }
    return 0;
  });
  const pid_t importer = Spawn([] {
    CompFile comp;
    if (OpenCompFile(comp, 0, "ZEBCOMPS.DAT") != kOk) return 90;
    for (int i = 0; i < kComps; ++i) {
      // Small batches, so that the saves come between them.
      CompLoader loader(comp);
      CompRecord r;
      r.SetText(kStreetName, "IMPORTED " + std::to_string(i));
      r.SetText(kStatus, "S");
      if (loader.InsertNew(r) != kOk || loader.Finish() != kOk) return 1;
    }
    return 0;
  });
  EXPECT_EQ(ExitCode(saver), 0);
  EXPECT_EQ(ExitCode(importer), 0);
  OpenComps();
  // Numbered from 1 on without gaps: the comps by their IDs.
  std::set<std::string> streets;
  for (int id = 1; id <= 2 * kComps + 1; ++id) {
    const std::string street = StreetOf(std::to_string(id));
    if (!street.empty()) streets.insert(street);
  }
  EXPECT_EQ(streets.size(), size_t(2 * kComps));
  for (int i = 0; i < kComps; ++i) {
    EXPECT_TRUE(streets.count("SAVED " + std::to_string(i))) << i;
    EXPECT_TRUE(streets.count("IMPORTED " + std::to_string(i))) << i;
  }
}

// A second import beside a running one waits for it and then imports all
// its rows; the waiting is reported.
TEST_F(CompStationsTest, SecondImportWaitsForTheFirst) {
  CloseCompFile(comp_);
  Baton started, waiting;
  const pid_t first = Spawn([&] {
    CompFile comp;
    if (OpenCompFile(comp, 0, "ZEBCOMPS.DAT") != kOk) return 90;
    CompLoader loader(comp);
    CompRecord r;
    r.SetText(kStreetName, "FIRST ST");
    r.SetText(kStatus, "S");
    if (loader.InsertNew(r) != kOk) return 1;
    started.Pass();
    // Holds its batch until the second import says it waits (at most 3 s,
    // should it never say so).
    waiting.WaitFor(3000);
    return loader.Finish() == kOk ? 0 : 2;
  });
  ASSERT_TRUE(started.Wait());
  OpenComps();
  std::istringstream csv(
      "Address,Sold Price,Sold Date\n"
      "1 Oak St,100000,3/1/1998\n"
      "2 Oak St,110000,3/2/1998\n"
      "3 Oak St,120000,3/3/1998\n");
  std::string error;
  int waits = 0;
  const ImportSummary summary = ImportCsv(
      comp_, csv, false, DefaultImportMapping(), [](int64_t, const std::string&) {},
      [](int64_t) {}, error, [&] {
        ++waits;
        waiting.Pass();
      });
  EXPECT_EQ(error, "");
  EXPECT_EQ(summary.status, kOk);
  EXPECT_EQ(summary.imported, 3);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(ExitCode(first), 0);
  EXPECT_EQ(StreetOf("1"), "FIRST ST");
}

}  // namespace
}  // namespace zeb::comps
