/*
 * Pins down the byte image of the store's Create specification, the way its path is derived, and
 * what opening does with a missing or a foreign file. The tests that touch files run in the shared
 * store fixture, use names relative to the current directory, and read the console's recorded
 * messages to tell a silent open from one that reported an error. The specification test needs no
 * fixture, since it only compares bytes in memory.
 */
#include "market/report/market_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "market/report/market_store_test_support.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

using MarketFileTest = testing::MarketStoreTest;

TEST(MarketFileSpecTest, HasTheExactCreateBytes) {
  const std::vector<uint8_t> spec = MarketFileSpec();
  ASSERT_EQ(spec.size(), 330u);
  struct Word { size_t offset; uint16_t value; };
  // The file part takes 16 bytes and each key segment another 16, so the segments start at 16, 32
  // and 48.
  constexpr Word kWords[] = {
      {0, 16}, {2, 1024}, {4, 2}, {10, 1},            // file
      {16, 1}, {18, 10}, {20, 0x32},                  // key 0, file number
      {32, 11}, {34, 2}, {36, 0x06},                  // key 0, record type
      {48, 13}, {50, 4}, {52, 0x103},                 // key 1, date
  };
  for (const Word& w : kWords) {
    SCOPED_TRACE(w.offset);
    EXPECT_EQ(LoadU16(&spec[w.offset]), w.value);
  }
  EXPECT_EQ(spec[58], 3);  // date type
  EXPECT_EQ(spec[64], 0xAC);
  EXPECT_EQ(std::string(spec.begin() + 65, spec.begin() + 73), "UPPERALT");
  // The collating table fills bytes 73-328, one for each character code: 'A' (65) maps to 97, and
  // all codes but the capitals map to themselves.
  for (int b = 0; b < 256; ++b) {
    const int mapped = b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b;
    ASSERT_EQ(spec[73 + b], mapped) << b;
  }
  EXPECT_EQ(spec[329], 0);
  // Everything the table does not name is zero.
  for (size_t at : {6, 8, 12, 14, 22, 24, 26, 28, 30, 38, 40, 42, 44, 46, 54, 56, 60, 62})
    EXPECT_EQ(LoadU16(&spec[at]), 0) << at;
}

TEST_F(MarketFileTest, PathDropsTheProgramNameOfTheMarketPath) {
  struct Case { const char* market_path; const char* path; };
  const Case kCases[] = {
      {"", "ADDM.DAT"},
      {"ZEBMK2", "ADDM.DAT"},  // shorter than 7: empty
      {"ZEBMKT2", "ADDM.DAT"},
      {"C:\\ZEB\\ZEBMKT2", "C:\\ZEB\\ADDM.DAT"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.market_path);
    init_settings().MarketPath = c.market_path;
    EXPECT_EQ(MarketFilePath(), c.path);
  }
}

TEST_F(MarketFileTest, PathPrefersTheNumberedDirectoryCopy) {
  DirectoryNumber = 5;
  // Checked before the copy exists: the directory number alone must not change the path.
  EXPECT_EQ(MarketFilePath(), "ADDM.DAT");
  std::filesystem::create_directory("5");
  std::ofstream("5/ADDM.DAT") << "x";
  EXPECT_EQ(MarketFilePath(), "5/ADDM.DAT");
}

TEST_F(MarketFileTest, OpenCreatesAMissingFileSilently) {
  BtrieveFile file;
  ASSERT_EQ(OpenMarketFile(file), kOk);
  EXPECT_TRUE(file.IsOpen());
  FileSpec layout;
  EXPECT_EQ(file.Layout(layout), kOk);
  EXPECT_EQ(layout.record_length, 16);
  EXPECT_EQ(layout.keys.size(), 2u);
  CloseMarketFile(file);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(std::filesystem::exists("ADDM.DAT"));
  EXPECT_EQ(console().Shots(), 0u);  // no error line waited for a key

  // The store made above is there now, so the read-only open must not refuse it.
  ASSERT_EQ(OpenMarketFile(file, kOpenReadOnly), kOk);
  CloseMarketFile(file);
}

TEST_F(MarketFileTest, AFileThatIsNotAStoreIsShownAndNotReplaced) {
  std::ofstream("ADDM.DAT") << "not a keyed file, but someone's data";
  BtrieveFile file;
  EXPECT_EQ(OpenMarketFile(file), kNotRecordManagerFile);
  EXPECT_FALSE(file.IsOpen());
  ASSERT_EQ(console().Shots(), 2u);  // the error line, then its reason
  EXPECT_EQ(console().MessageLines()[0], "Error on Btrieve Call error code = 30.  Press any key...");
  EXPECT_EQ(console().MessageLines()[1],
            "ADDM.DAT: The file is not a data file of these programs.  Press any key...");
  // The 36 characters written above are still there, so the failed open put no new store over
  // them.
  EXPECT_EQ(std::filesystem::file_size("ADDM.DAT"), 36u);
}

}  // namespace
}  // namespace zeb
