/*
 * Builds a file of two records and checks the listing DumpFile makes of it, by key and in physical
 * order, then its statuses for a key that doesn't exist and a file that isn't there. The expected
 * strings pin down the exact wording and spacing of the listing, so a change to the output format
 * must be matched here.
 */
#include "platform/recordmgr/dump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

TEST(DumpTest, ListsSpecificationAndRecordsInKeyOrPhysicalOrder) {
  const fs::path file = fs::temp_directory_path() / ("dump_" + std::to_string(::getpid()) + ".dat");
  ASSERT_EQ(testing::CreateFile(file, testing::MarketSpec()), kOk);
  {
    testing::Station s;
    ASSERT_EQ(s.Open(file), kOk);
    // The higher key goes in first, so key order and physical order differ. The explicit lengths
    // are needed because the data holds a zero byte, which would otherwise end the string. 34
    // bytes are 16 of fixed part and 18 of variable tail.
    ASSERT_EQ(s.Insert(std::string("0000000002\x02\0dateBBBBBBBBBBBBBBBBBB", 34)), kOk);
    ASSERT_EQ(s.Insert(std::string("0000000001\x02\0date", 16)), kOk);
  }
  std::ostringstream by_key, physical;
  EXPECT_EQ(DumpFile(file.string(), 0, by_key), kOk);
  EXPECT_EQ(DumpFile(file.string(), -1, physical), kOk);
  const std::string text = by_key.str();
  EXPECT_NE(text.find("Record length 16 (fixed part of variable-length records), page size 1024, "
                      "file flags 0001h\n"), std::string::npos);
  EXPECT_NE(text.find("  position 1 length 10 flags 0032h (modifiable, segmented, ACS) string\n"),
            std::string::npos);
  EXPECT_NE(text.find("  position 13 length 4 flags 0103h (duplicates, modifiable, extended) date\n"),
            std::string::npos);
  EXPECT_NE(text.find("Collating sequence: UPPERALT\nRecords: 2\nOrder: key 0\n"), std::string::npos);
  // The tail starts at byte 16, so the second hex line, 0010, opens with its B's.
  EXPECT_NE(text.find("  0010  42 42"), std::string::npos);
  // The ten digits lie within the first 16 bytes of a record, so they stand unbroken in the text
  // column and can be searched for.
  EXPECT_LT(text.find("0000000001"), text.find("0000000002"));
  EXPECT_GT(physical.str().find("0000000001"), physical.str().find("0000000002"));
  // Shared by both failing calls, of which only the statuses are checked.
  std::ostringstream none;
  EXPECT_EQ(DumpFile(file.string(), 2, none), kInvalidKeyNumber);
  EXPECT_EQ(DumpFile((file.string() + ".missing"), 0, none), kFileNotFound);
  fs::remove(file);
}

}  // namespace
}  // namespace zeb
