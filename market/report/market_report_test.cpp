/*
 * Runs loads and saves against a real ADDM.DAT in the fixture's fresh directory. Filled builds a
 * report with known cells, the module's own calls carry it to the file and back, and ModuleAreas
 * cuts out the bytes that must survive the trip. Stored and Insert go round those calls, so that
 * tests can check a record's exact bytes or plant one in another layout. The later tests cover a
 * refused open, two processes writing at once and a write that meets a lock.
 */
#include "market/report/market_report.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "market/report/grid_fields.h"
#include "market/report/market_file.h"
#include "market/report/market_store_test_support.h"
#include "market/report/report_fields.h"
#include "market/report/stations_test_support.h"

namespace zeb {
namespace {

using testing::ExitCode;
using testing::Spawn;

using report::Page1Column;
using report::Page2Column;

// A report with comparables 4-6 filled, each cell naming its column and `tag`.
ReportBuffer Filled(std::string_view file_number, std::string_view tag) {
  ReportBuffer r;
  ReportView v = r.View();
  v.SetText(report::kFileNumber, file_number);
  for (int k = 0; k < report::kGridColumns; ++k) {
    // Tag "p" gives "p4" in column 0 and "p5" in column 1, so a cell copied into the wrong column
    // shows in a comparison.
    const std::string c = std::string(tag) + char('4' + k);
    v.SetText(Page1Column(k).address1, c + " Elm St");
    v.SetText(Page1Column(k).sales_price, "98,500");
    v.SetText(Page1Column(k).adjustment[report::kLocationRow], "-" + c);
    v.SetText(Page1Column(k).adjusted_price, c);
    v.SetText(Page2Column(k).living_area, "1,850");
    v.SetText(Page2Column(k).adjustment[report::kOther2], "+" + c);
    v.SetText(report::CompId(k), "ID" + c);
    v.SetText(report::ExtraAdjustment(k), "+" + c);
  }
  // It lies past the columns, so no cell above fills it; the mark catches a copy that stops one
  // byte short.
  v.MutableBytes()[report::kPage2SubjectOffset - 1] = '#';  // the last byte of page 1's area
  return r;
}

// The bytes the record holds of the report (its module areas).
std::string ModuleAreas(const ReportBuffer& r) {
  // IDs and extra adjustments first, then page 1 and page 2: the order they have in the record,
  // which the previous-layout test relies on when it builds one from this string.
  const auto* b = reinterpret_cast<const char*>(r.Bytes().data());
  return std::string(b + report::kCompIdsOffset, b + report::kCompIdsEnd) +
         std::string(b + report::kPage1ColumnsOffset, b + report::kPage2SubjectOffset) +
         std::string(b + report::kPage2ColumnsOffset, b + report::kPage2ColumnsEnd);
}

class MarketReportTest : public testing::MarketStoreTest {
 protected:
  // The stored record of that file number key, as "status N" when absent.
  static std::string Stored(std::string_view key) {
    BtrieveFile file;
    if (OpenMarketFile(file) != kOk) return "no file";
    std::vector<uint8_t> bytes(MarketRecord::kBufferSize + 100);
    uint16_t length = 0;
    // The key comes in already padded to nine characters, not through FileNumberKey, so a save
    // that padded it differently would not be found.
    const Status s = ReadStoreRecord(file, MakeStoreKey(key, kMarketRecordType), bytes, length);
    CloseMarketFile(file);
    if (s != kOk) return "status " + std::to_string(s);
    return std::string(bytes.begin(), bytes.begin() + length);
  }

  static void Insert(std::string_view record) {
    BtrieveFile file;
    ASSERT_EQ(OpenMarketFile(file), kOk);
    // Stores the bytes exactly as given, with no key, date or layout byte added.
    ASSERT_EQ(file.Insert({reinterpret_cast<const uint8_t*>(record.data()), record.size()}), kOk);
    CloseMarketFile(file);
  }

  // A report loaded the way the module starts: over a copy of the
  // parent's report, which holds comparables 1-3 in those areas.
  static ReportBuffer Loaded(std::string_view file_number, MarketTexts& texts, Status& status) {
    // Fills the module areas with other content first, so that anything a load fails to overwrite
    // shows up.
    ReportBuffer r = Filled(file_number, "parent");
    status = LoadMarketReport(r.View(), texts);
    return r;
  }
};

TEST_F(MarketReportTest, SavedReportComesBackWhole) {
  const ReportBuffer saved = Filled("1234", "c");
  const MarketTexts texts{"Market is stable.", std::string(kMarketTextRoom, 'x')};
  ASSERT_EQ(SaveMarketReport(saved.View(), texts), kOk);

  MarketTexts loaded_texts{"stale", "stale"};
  Status status;
  const ReportBuffer loaded = Loaded("1234", loaded_texts, status);
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(ModuleAreas(loaded), ModuleAreas(saved));
  EXPECT_EQ(loaded_texts, texts);
  // The console takes a shot at each key read, so none means that no error line waited for a key.
  EXPECT_EQ(console().Shots(), 0u);

  const std::string stored = Stored("     1234");
  ASSERT_GE(stored.size(), MarketRecord::kTexts);
  // The explicit length keeps the NULs, at which a plain literal would end.
  EXPECT_EQ(stored.substr(0, 12), std::string("     1234\0\x02\0", 12));
  // The fixture's day, low byte of the year first: 0x16 is 22, 0x0C is 12 and 0x07EA is 2026.
  EXPECT_EQ(stored.substr(12, 4), std::string("\x16\x0C\xEA\x07", 4));  // 22.12.2026
  EXPECT_EQ(stored[MarketRecord::kLayout], '\0');
  // 17 is the length of "Market is stable."; the 5 are a two-byte end mark after each text and the
  // closing NUL.
  EXPECT_EQ(stored.size(), MarketRecord::kTexts + 17 + kMarketTextRoom + 5);
}

TEST_F(MarketReportTest, NoRecordEmptiesTheModuleAreasAndCreatesTheFile) {
  MarketTexts texts{"stale", "stale"};
  Status status;
  const ReportBuffer loaded = Loaded("77", texts, status);
  EXPECT_EQ(status, kKeyNotFound);
  EXPECT_EQ(ModuleAreas(loaded), std::string(ModuleAreas(loaded).size(), '\0'));
  EXPECT_EQ(texts, MarketTexts{});
  EXPECT_EQ(loaded.View().Text(report::kFileNumber), "77");  // the rest of the report stays
  EXPECT_TRUE(std::filesystem::exists("ADDM.DAT"));
  EXPECT_EQ(console().Shots(), 0u);
}

TEST_F(MarketReportTest, FileNumberMatchesWhateverItsBlanksAndCase) {
  struct Case { const char* saved; const char* loaded; };
  const Case kCases[] = {{"123", "  123 "}, {" 123", "123"}, {"AB1", "ab1"}, {"ab1 ", " AB1"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.saved) + "|" + c.loaded);
    ASSERT_EQ(SaveMarketReport(Filled(c.saved, "k").View(), {"n", ""}), kOk);
    MarketTexts texts;
    Status status;
    const ReportBuffer loaded = Loaded(c.loaded, texts, status);
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(ModuleAreas(loaded), ModuleAreas(Filled(c.saved, "k")));
    // "123" and " 123" share one key, so the next pair must not find this pair's record.
    std::filesystem::remove("ADDM.DAT");
  }
}

TEST_F(MarketReportTest, ClearedReportIsDeletedAndABlankFirstSaveInserted) {
  ReportBuffer blank;
  blank.View().SetText(report::kFileNumber, "5");
  // Nothing stored yet: even an empty report gets its record.
  ASSERT_EQ(SaveMarketReport(blank.View(), {"   ", ""}), kOk);
  const std::string inserted = Stored("        5");
  // Three blanks kept as typed, plus the 5 bytes of end marks and NUL.
  EXPECT_EQ(inserted.size(), MarketRecord::kTexts + 5 + 3);
  EXPECT_EQ(inserted.substr(MarketRecord::kTexts), std::string("   \xFD\xFE\xFD\xFE") + '\0');

  // A stored record with the comparables' addresses and both texts cleared
  // is deleted.
  ASSERT_EQ(SaveMarketReport(Filled("5", "k").View(), {"notes", "more"}), kOk);
  // Prices, adjustments and IDs stay filled: they do not keep a record alive without an address or
  // a text.
  ReportBuffer cleared = Filled("5", "k");
  for (int k = 0; k < report::kGridColumns; ++k)
    cleared.View().SetText(Page1Column(k).address1, "  ");
  ASSERT_EQ(SaveMarketReport(cleared.View(), {"", " "}), kOk);
  EXPECT_EQ(Stored("        5"), "status 4");

  // One address line is enough to keep it.
  ReportBuffer one = blank;
  one.View().SetText(Page1Column(1).address1, "9 Oak Ct");
  ASSERT_EQ(SaveMarketReport(one.View(), {}), kOk);
  EXPECT_NE(Stored("        5"), "status 4");
}

TEST_F(MarketReportTest, PreviousLayoutLoadsIntoItsCellsAndIsSavedInTheCurrentOne) {
  const ReportBuffer current = Filled("88", "p");
  // The record as the previous layout had it: no layout byte, so all from
  // page 1 on stands one byte lower.
  std::string old = std::string("       88\0\x02\0\x01\x02\xC8\x07", 16);
  const std::string areas = ModuleAreas(current);
  // The header before the IDs takes 16 bytes, so record offset kLayout is kLayout - 16 in `areas`,
  // where page 1 begins.
  old += areas.substr(0, MarketRecord::kLayout - 16);                  // IDs, extra adjustments
  old += areas.substr(MarketRecord::kLayout - 16);                     // page 1, page 2
  old += std::string("old notes\xFD\xFEold more\xFD\xFE") + '\0';
  // 9 and 8 characters of text, two end marks of 2 bytes and the NUL make 22; the missing layout
  // byte is the 1 taken off.
  ASSERT_EQ(old.size(), MarketRecord::kTexts - 1 + 22);
  // A precondition of the test: with a NUL here the record would look like one in the current
  // layout.
  ASSERT_NE(old[MarketRecord::kLayout], '\0');  // page 1's first character
  Insert(old);

  MarketTexts texts;
  Status status;
  const ReportBuffer loaded = Loaded("88", texts, status);
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(ModuleAreas(loaded), ModuleAreas(current));
  EXPECT_EQ(texts, (MarketTexts{"old notes", "old more"}));

  ASSERT_EQ(SaveMarketReport(loaded.View(), texts), kOk);
  const std::string stored = Stored("       88");
  EXPECT_EQ(stored[MarketRecord::kLayout], '\0');
  EXPECT_EQ(stored.substr(MarketRecord::kPage1, 7), "p4 Elm ");
  EXPECT_EQ(stored.substr(MarketRecord::kTexts, 9), "old notes");
}

TEST_F(MarketReportTest, LongerRecordIsReadAsFarAsTheBufferGoes) {
  std::string record = std::string("        9\0\x02\0\0\0\0\0", 16);
  // The NUL fill also covers the layout byte, which makes this a record in the current layout.
  record.resize(MarketRecord::kTexts, '\0');
  record.replace(MarketRecord::kPage1, 5, "1 Elm");
  // Two literals, because in one the "a" would be read as a further hex digit of \xFE.
  record += "n\xFD\xFE" "a\xFD\xFE";
  record.resize(MarketRecord::kBufferSize + 40, 'z');  // no NUL within the buffer
  Insert(record);
  MarketTexts texts;
  Status status;
  const ReportBuffer loaded = Loaded("9", texts, status);
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(loaded.View().Text(Page1Column(0).address1), "1 Elm");
  EXPECT_EQ(texts, (MarketTexts{"n", "a"}));
  EXPECT_EQ(console().Shots(), 0u);
}

TEST_F(MarketReportTest, RefusedSaveReturnsItsStatus) {
  std::ofstream("ADDM.DAT") << "someone else's file";
  // Replaces the fixture's empty key script, since the error lines wait for a key.
  Keys("{Enter}");
  EXPECT_EQ(SaveMarketReport(Filled("1", "x").View(), {"notes", ""}), kNotRecordManagerFile);
  ASSERT_EQ(console().Shots(), 2u);  // the error line, then its reason
  EXPECT_EQ(console().MessageLines()[0], "Error on Btrieve Call error code = 30.  Press any key...");
  EXPECT_EQ(console().MessageLines()[1],
            "ADDM.DAT: The file is not a data file of these programs.  Press any key...");
}

TEST_F(MarketReportTest, TwoProcessesSavingDifferentReportsKeepBoth) {
  constexpr int kSaves = 25;
  BtrieveFile create;
  ASSERT_EQ(OpenMarketFile(create), kOk);  // both children find the file
  CloseMarketFile(create);
  auto saver = [](std::string file_number) {
    return [file_number] {
      int failures = 0;
      for (int i = 0; i < kSaves; ++i) {
        // The save's number goes into the notes, so the final check can tell the last save, number
        // 24, from an earlier one.
        const MarketTexts texts{file_number + " save " + std::to_string(i), ""};
        if (SaveMarketReport(Filled(file_number, file_number).View(), texts) != kOk) ++failures;
      }
      return failures;
    };
  };
  // Both start before either is waited for, so that their saves can overlap.
  const pid_t a = Spawn(saver("A1")), b = Spawn(saver("B2"));
  EXPECT_EQ(ExitCode(a), 0);
  EXPECT_EQ(ExitCode(b), 0);
  for (const char* file_number : {"A1", "B2"}) {
    SCOPED_TRACE(file_number);
    MarketTexts texts;
    Status status;
    const ReportBuffer loaded = Loaded(file_number, texts, status);
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(ModuleAreas(loaded), ModuleAreas(Filled(file_number, file_number)));
    EXPECT_EQ(texts.notes, std::string(file_number) + " save " + std::to_string(kSaves - 1));
  }
}

// Another station holds the file's write lock when this save writes: its
// write answers the lock status after a short wait and is repeated; the
// lock is let go at the second pass's look-up.
TEST_F(MarketReportTest, SaveMeetingALockIsRepeatedUntilTheLockGoes) {
  ASSERT_EQ(SaveMarketReport(Filled("7", "0").View(), {"first", ""}), kOk);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open("ADDM.DAT", &holder), SQLITE_OK);
  // Takes SQLite's write lock at once but still lets others read, so the load below succeeds while
  // a write is refused.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  int passes = 0;
  auto let_go_at_second_pass = [&] {
    // Called after each pass's read: the first pass leaves the lock in place and its write is
    // refused, the second frees it just before writing.
    if (++passes == 2) sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  };
  ReportBuffer mine = Filled("7", "A");
  MarketTexts texts{"mine", ""};
  MarketRecord loaded;
  // Loads into a throwaway report, only to get the stored record as the merge's base; `mine` keeps
  // its own cells.
  ASSERT_EQ(LoadMarketReport(Filled("7", "?").View(), texts, &loaded), kOk);
  // The load has put "first" into the texts, so this station's change is made again.
  texts = {"mine", ""};
  // No keep-mine function is needed: the stored record still equals `loaded`, so no part was
  // changed on both sides.
  const Status status = SaveMarketReport(mine.View(), texts, loaded, nullptr, let_go_at_second_pass);
  sqlite3_close(holder);
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(console().Shots(), 0u);
  Status stored;
  Loaded("7", texts, stored);
  EXPECT_EQ(texts.notes, "mine");
}

}  // namespace
}  // namespace zeb
