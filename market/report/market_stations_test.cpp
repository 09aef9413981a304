// Two stations on one report's market record, each a process of its own,
// on the embedded files and (as postgres.*) on the database server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "market/report/grid_fields.h"
#include "market/report/market_file.h"
#include "market/report/market_report.h"
#include "market/report/market_store_test_support.h"
#include "market/report/report_fields.h"
#include "market/report/stations_test_support.h"
#include "platform/recordmgr/server_test_support.h"

namespace zeb {
namespace {

using report::Page1Column;
using testing::Baton;
using testing::ExitCode;
using testing::Spawn;

const auto* const kProcessDatabase = ::testing::AddGlobalTestEnvironment(new testing::ProcessDatabase);

constexpr std::string_view kFileNumber = "512";

ReportBuffer Blank() {
  ReportBuffer r;
  r.View().SetText(report::kFileNumber, kFileNumber);
  return r;
}

// What one station has of the report: its copy, its texts, the record as
// it loaded it.
struct Station {
  ReportBuffer report = Blank();
  MarketTexts texts;
  MarketRecord loaded;

  Status Load() { return LoadMarketReport(report.View(), texts, &loaded); }
  void SetPrice(int k, std::string_view price) {
    report.View().SetText(Page1Column(k).sales_price, price);
  }
  // Saves; a question about a part both changed is answered `keep_mine`,
  // and each one asked is noted in `asked` as "part:the stored price".
  Status Save(bool keep_mine = true, std::string* asked = nullptr,
              const std::function<void()>& after_read = {}) {
    const KeepMinePart keep = [&](MarketPart part, const MarketRecord&, const MarketRecord& stored) {
      if (asked) {
        ReportBuffer theirs = Blank();
        CopyMarketRecord(stored, theirs.View());
        *asked += std::to_string(part) + ":" +
                  std::string(theirs.View().Text(Page1Column(part).sales_price)) + " ";
      }
      return keep_mine;
    };
    return SaveMarketReport(report.View(), texts, loaded, keep, after_read);
  }
};

// The report as the next station would load it.
Station Stored() {
  Station s;
  s.Load();
  return s;
}

std::string Price(const Station& s, int k) {
  return std::string(s.report.View().Text(Page1Column(k).sales_price));
}

class MarketStationsTest : public testing::MarketStoreTest {
 protected:
  void SetUp() override {
    MarketStoreTest::SetUp();
    // A fresh store on either engine (the server's outlives the directory).
    ASSERT_TRUE(testing::RemoveRecordFile(MarketFilePath()));
    Station first;
    first.Load();
    for (int k = 0; k < report::kGridColumns; ++k) {
      first.report.View().SetText(Page1Column(k).address1, std::to_string(k + 1) + " Elm St");
      first.SetPrice(k, "100,000");
    }
    first.texts = {"notes", "more"};
    ASSERT_EQ(first.Save(), kOk);
  }
};

// Both stations load; then station 1 changes and saves, then station 2.
// Each child's exit code is its save's status (99: a question was asked).
struct InTurn {
  std::function<void(Station&)> change1, change2;
  bool keep_mine2 = true;
};

std::pair<int, int> SaveInTurn(const InTurn& turn) {
  Baton loaded1, loaded2, saved1;
  const pid_t one = Spawn([&] {
    Station s;
    if (s.Load() != kOk) return 98;
    loaded1.Pass();
    if (!loaded2.Wait()) return 97;
    turn.change1(s);
    std::string asked;
    const Status status = s.Save(true, &asked);
    saved1.Pass();
    return asked.empty() ? int(status) : 99;
  });
  const pid_t two = Spawn([&] {
    Station s;
    if (s.Load() != kOk) return 98;
    loaded2.Pass();
    if (!loaded1.Wait() || !saved1.Wait()) return 97;
    turn.change2(s);
    return int(s.Save(turn.keep_mine2));
  });
  const int a = ExitCode(one);
  return {a, ExitCode(two)};
}

TEST_F(MarketStationsTest, DifferentComparablesChangedAtTwoStationsAreBothKept) {
  const auto [one, two] = SaveInTurn({[](Station& s) { s.SetPrice(0, "111,111"); },
                                      [](Station& s) { s.SetPrice(1, "222,222"); }});
  EXPECT_EQ(one, kOk);
  EXPECT_EQ(two, kOk);
  const Station stored = Stored();
  EXPECT_EQ(Price(stored, 0), "111,111");
  EXPECT_EQ(Price(stored, 1), "222,222");
  EXPECT_EQ(Price(stored, 2), "100,000");
  EXPECT_EQ(stored.texts, (MarketTexts{"notes", "more"}));
}

TEST_F(MarketStationsTest, TextsChangedAtTwoStationsAreBothKept) {
  const auto [one, two] = SaveInTurn({[](Station& s) { s.texts.notes = "station 1's notes"; },
                                      [](Station& s) {
                                        s.texts.additional = "station 2's comments";
                                        s.SetPrice(2, "333,333");
                                      }});
  EXPECT_EQ(one, kOk);
  EXPECT_EQ(two, kOk);
  const Station stored = Stored();
  EXPECT_EQ(stored.texts, (MarketTexts{"station 1's notes", "station 2's comments"}));
  EXPECT_EQ(Price(stored, 2), "333,333");
}

TEST_F(MarketStationsTest, SameComparableChangedAtBothAsksWhichToKeep) {
  for (const bool keep_mine : {false, true}) {
    SCOPED_TRACE(keep_mine ? "station 2 keeps its own" : "station 2 keeps station 1's");
    Station reset = Stored();
    reset.SetPrice(0, "100,000");
    ASSERT_EQ(reset.Save(), kOk);
    const auto [one, two] =
        SaveInTurn({[](Station& s) { s.SetPrice(0, "111,111"); },
                    [&](Station& s) {
                      s.SetPrice(0, "222,222");
                      s.SetPrice(1, "222,000");
                    },
                    keep_mine});
    EXPECT_EQ(one, kOk);
    EXPECT_EQ(two, kOk);
    const Station stored = Stored();
    EXPECT_EQ(Price(stored, 0), keep_mine ? "222,222" : "111,111");
    EXPECT_EQ(Price(stored, 1), "222,000");  // not in question: station 2's change
  }
}

TEST_F(MarketStationsTest, QuestionShowsTheOtherStationsPartAndOnlyWhereBothChanged) {
  Station mine = Stored();
  Station other = Stored();
  other.SetPrice(1, "150,000");
  other.texts.notes = "other notes";
  ASSERT_EQ(other.Save(), kOk);
  mine.SetPrice(1, "160,000");
  mine.SetPrice(2, "170,000");
  std::string asked;
  ASSERT_EQ(mine.Save(true, &asked), kOk);
  EXPECT_EQ(asked, "1:150,000 ");
  // After the save the station has the merged record and it is the base
  // of its next save: nothing is asked again.
  EXPECT_EQ(mine.texts.notes, "other notes");
  EXPECT_EQ(Price(mine, 1), "160,000");
  mine.SetPrice(0, "180,000");
  asked.clear();
  ASSERT_EQ(mine.Save(true, &asked), kOk);
  EXPECT_EQ(asked, "");
  const Station stored = Stored();
  EXPECT_EQ(Price(stored, 0), "180,000");
  EXPECT_EQ(Price(stored, 2), "170,000");
  EXPECT_EQ(stored.texts.notes, "other notes");
}

// A third station saves between this station's read and its write: the
// version check answers 80 and the save repeats from its read, so the
// third station's change is merged in, not written over.
TEST_F(MarketStationsTest, StationBetweenTheReadAndTheWriteIsMergedIn) {
  Station mine = Stored();
  mine.SetPrice(0, "120,000");
  int passes = 0;
  int third = -1;
  const auto third_station = [&] {
    if (++passes > 1) return;
    third = ExitCode(Spawn([] {
      Station s = Stored();
      s.SetPrice(2, "300,000");
      return int(s.Save());
    }));
  };
  ASSERT_EQ(mine.Save(true, nullptr, third_station), kOk);
  EXPECT_EQ(third, kOk);
  EXPECT_EQ(passes, 2);
  const Station stored = Stored();
  EXPECT_EQ(Price(stored, 0), "120,000");
  EXPECT_EQ(Price(stored, 2), "300,000");
}

// Two stations saving different comparables of one report in a loop:
// every save that said it succeeded is in the stored record at the end.
TEST_F(MarketStationsTest, StressTwoStationsSavingDifferentComparables) {
  constexpr int kSaves = 200;
  const auto saver = [](int k) {
    return [k] {
      Station s;
      if (s.Load() != kOk) return 98;
      for (int i = 1; i <= kSaves; ++i) {
        s.SetPrice(k, std::to_string(i));
        std::string asked;
        if (s.Save(true, &asked) != kOk || !asked.empty()) return 1;
        // Now and then a fresh start, as a station that ends and starts again.
        if (i % 50 == 0 && s.Load() != kOk) return 98;
      }
      return 0;
    };
  };
  const pid_t one = Spawn(saver(0)), two = Spawn(saver(1));
  EXPECT_EQ(ExitCode(one), 0);
  EXPECT_EQ(ExitCode(two), 0);
  const Station stored = Stored();
  EXPECT_EQ(Price(stored, 0), std::to_string(kSaves));
  EXPECT_EQ(Price(stored, 1), std::to_string(kSaves));
  EXPECT_EQ(Price(stored, 2), "100,000");
}

}  // namespace
}  // namespace zeb
