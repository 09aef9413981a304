/*
 * Exercises the shared record layer against a store opened for each test, going through
 * MakeStoreKey, StoreHeader, WriteStoreRecord and ReadStoreRecord rather than looking at the
 * file's bytes. The fixture's Write builds a whole record and passes it to the write loop, and
 * Read turns the outcome into one string, so a test can compare stored data and a failed look-up
 * in the same way. The key layout is tested apart, without a file.
 */
#include "market/report/store_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "market/report/market_file.h"
#include "market/report/market_store_test_support.h"

namespace zeb {
namespace {

// The open store is shared by the helpers below. It is opened after the base fixture's set-up and
// closed before the base's tear-down, and that order must stay.
class StoreRecordTest : public testing::MarketStoreTest {
 protected:
  void SetUp() override {
    MarketStoreTest::SetUp();
    ASSERT_EQ(OpenMarketFile(file_), kOk);
  }
  void TearDown() override {
    CloseMarketFile(file_);
    MarketStoreTest::TearDown();
  }

  // A record of `type` for `file_number` holding `data` after the header.
  static std::vector<uint8_t> Record(std::string_view file_number, uint16_t type,
                                     std::string_view data) {
    // The 16 header bytes start as zero, and the date stays zero until WriteStoreRecord stamps it.
    // The temporary StoreHeader is gone before the insert below, which may move the vector's bytes
    // and would leave a kept view dangling.
    std::vector<uint8_t> record(kStoreHeaderSize);
    StoreHeader(record).SetKey(MakeStoreKey(file_number, type));
    record.insert(record.end(), data.begin(), data.end());
    return record;
  }
  StoreWriteResult Write(std::string_view file_number, uint16_t type, std::string_view data,
                         WhenStored stored = WhenStored::kUpdate,
                         WhenMissing missing = WhenMissing::kInsert) {
    std::vector<uint8_t> record = Record(file_number, type, data);
    return WriteStoreRecord(file_, record, stored, missing);
  }
  // The data stored after the header, or "status N".
  std::string Read(std::string_view file_number, uint16_t type, size_t room = 100) {
    // `room` must be at least kStoreHeaderSize, because the data is taken from byte 16 on. The
    // default of 100 leaves room for 84 bytes of data; a record with no data has length 16 and
    // reads as "".
    std::vector<uint8_t> record(room);
    uint16_t length = 0;
    const Status s = ReadStoreRecord(file_, MakeStoreKey(file_number, type), record, length);
    if (s != kOk) return "status " + std::to_string(s);
    return std::string(record.begin() + kStoreHeaderSize, record.begin() + length);
  }

  BtrieveFile file_;
};

TEST_F(StoreRecordTest, TypesOfOneReportAreSeparateRecords) {
  EXPECT_EQ(Write("     1234", kMarketRecordType, "market").written, StoreWritten::kInserted);
  EXPECT_EQ(Write("     1234", kExtendedCommentsRecordType, "comments").written,
            StoreWritten::kInserted);
  EXPECT_EQ(Read("     1234", kMarketRecordType), "market");
  EXPECT_EQ(Read("     1234", kExtendedCommentsRecordType), "comments");

  // A delete needs just the key from the header, so the data is empty. The reads that follow show
  // that the type is part of the key: the market record under the same file number survives.
  EXPECT_EQ(Write("     1234", kExtendedCommentsRecordType, "", WhenStored::kDelete).written,
            StoreWritten::kUpdatedOrDeleted);
  EXPECT_EQ(Read("     1234", kExtendedCommentsRecordType), "status 4");
  EXPECT_EQ(Read("     1234", kMarketRecordType), "market");
}

TEST_F(StoreRecordTest, WriteDecisions) {
  struct Case {
    const char* name;
    bool stored_before;
    WhenStored when_stored;
    WhenMissing when_missing;
    StoreWritten written;
    const char* after;
  };
  const Case kCases[] = {
      {"update", true, WhenStored::kUpdate, WhenMissing::kLeave, StoreWritten::kUpdatedOrDeleted, "new"},
      {"delete", true, WhenStored::kDelete, WhenMissing::kInsert, StoreWritten::kUpdatedOrDeleted, "status 4"},
      {"insert", false, WhenStored::kUpdate, WhenMissing::kInsert, StoreWritten::kInserted, "new"},
      {"insert even to delete", false, WhenStored::kDelete, WhenMissing::kInsert, StoreWritten::kInserted, "new"},
      {"leave", false, WhenStored::kDelete, WhenMissing::kLeave, StoreWritten::kNothing, "status 4"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Clears what the preceding case left under the key. With kLeave a missing record is no error
    // and nothing is inserted, so this also works on the first round.
    Write("AB1", kMarketRecordType, "", WhenStored::kDelete, WhenMissing::kLeave);
    if (c.stored_before) {
      ASSERT_EQ(Write("AB1", kMarketRecordType, "old").status, kOk);
    }
    const StoreWriteResult result = Write("AB1", kMarketRecordType, "new", c.when_stored, c.when_missing);
    EXPECT_EQ(result.status, kOk);
    EXPECT_EQ(result.written, c.written);
    // No other station comes between look-up and write here, so the first pass settles every case.
    EXPECT_EQ(result.repeats, 0);
    EXPECT_EQ(Read("ab1", kMarketRecordType), c.after);  // the key is case-blind
  }
}

TEST_F(StoreRecordTest, WriteStampsTodayAndReadCutsAtTheBuffer) {
  // 200 data bytes make a 216-byte record, far longer than the 40-byte buffer below, so the read
  // meets status 22 and has to report it as found.
  ASSERT_EQ(Write("9", kExtendedCommentsRecordType, std::string(200, 'x')).status, kOk);
  std::vector<uint8_t> record(40, 0xEE);
  uint16_t length = 0;
  EXPECT_EQ(ReadStoreRecord(file_, MakeStoreKey("9", kExtendedCommentsRecordType), record, length),
            kOk);
  EXPECT_EQ(length, 40);
  StoreHeader header(record);
  EXPECT_EQ(header.FileNumber(), "9");
  EXPECT_EQ(header.Type(), kExtendedCommentsRecordType);
  // WriteOnce takes the date from Today(), so this holds only while TodayDate gives this fixed
  // day.
  EXPECT_EQ(header.SaveDate(), (DateRecord{22, 12, 2026}));

  EXPECT_EQ(ReadStoreRecord(file_, MakeStoreKey("8", kExtendedCommentsRecordType), record, length),
            kKeyNotFound);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(record, std::vector<uint8_t>(40, 0));  // cleared, so nothing stale is taken
}

TEST(StoreKeyTest, FileNumberThenNulThenType) {
  EXPECT_EQ(MakeStoreKey("     1234", 2),
            (StoreKey{' ', ' ', ' ', ' ', ' ', '1', '2', '3', '4', 0, 2, 0}));
  // Twelve characters are cut to nine so that byte 9 stays free for the NUL. The type is stored
  // low byte first: 0x0103 becomes 3, 1.
  EXPECT_EQ(MakeStoreKey("0123456789AB", 0x0103),
            (StoreKey{'0', '1', '2', '3', '4', '5', '6', '7', '8', 0, 3, 1}));
  EXPECT_EQ(MakeStoreKey("", 3), (StoreKey{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}));
}

}  // namespace
}  // namespace zeb
