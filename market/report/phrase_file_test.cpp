/*
 * Runs PhraseTableFile on files that each test writes first, zero-filled and named inside a
 * scratch data directory. One test stores a phrase and compares the record read back with it, then
 * tries the refusals; the other has two processes store into one record and looks for the last
 * phrase of both.
 */
#include "market/report/phrase_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kit/services/data_directory_test_support.h"
#include "market/report/stations_test_support.h"

namespace zeb {
namespace {

class PhraseFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, size_t size) {
    std::ofstream(name, std::ios::binary) << std::string(size, '\0');
  }
  testing::ScopedDataDirectory dir_{"zebphrase"};
};

TEST_F(PhraseFileTest, RecordsAreReadAndStoredInTheFileAsItIsNow) {
  Write("R.PHR", kPhraseTableSize);
  PhraseTableFile file;
  ASSERT_TRUE(file.Open("R.PHR"));
  // Width 20 is over 13, so the record is a wide one at 170 x 175 - 15610 = 14140, and the text is
  // cut to 27 characters, the last of them a space.
  auto stored = file.StorePhrase(175, 20, 1, "1/4 mile NW of the subject and more");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(PhraseRecord(*stored, 28).Phrase(1), "1/4 mile NW of the subject ");
  const auto read = file.ReadRecord(175, 20);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, *stored);
  EXPECT_EQ(read->size(), 170u);
  EXPECT_FALSE(file.ReadRecord(200, 20).has_value());  // a comment-library number
  EXPECT_FALSE(file.StorePhrase(0, 8, 0, "x").has_value());

  Write("SHORT.PHR", 1000);
  PhraseTableFile short_file;
  EXPECT_FALSE(short_file.Open("SHORT.PHR"));
  EXPECT_FALSE(short_file.StorePhrase(92, 11, 0, "x").has_value());
}

// Two stations storing into the same record at once: each store re-reads
// the record under its lock, so neither one's phrase is lost.
TEST_F(PhraseFileTest, StationsStoringIntoOneRecordAtOnceKeepEachOthersPhrases) {
  Write("R.PHR", kPhraseTableSize);
  constexpr int kStores = 200;
  const auto station = [](int j) {
    return [j] {
      // Each station opens the table itself, since locks of one open file description do not hold
      // each other off.
      PhraseTableFile file;
      if (!file.Open("R.PHR")) return 1;
      for (int i = 0; i < kStores; ++i)
        if (!file.StorePhrase(92, 11, j, std::to_string(j) + ":" + std::to_string(i))) return 2;
      // The exit code tells a failed open (1) from a refused store (2).
      return 0;
    };
  };
  const pid_t a = testing::Spawn(station(0)), b = testing::Spawn(station(1));
  EXPECT_EQ(testing::ExitCode(a), 0);
  EXPECT_EQ(testing::ExitCode(b), 0);
  PhraseTableFile file;
  ASSERT_TRUE(file.Open("R.PHR"));
  std::optional<std::vector<uint8_t>> record = file.ReadRecord(92, 11);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(PhraseRecord(*record, 14).Phrase(0), "0:199");
  EXPECT_EQ(PhraseRecord(*record, 14).Phrase(1), "1:199");
}

}  // namespace
}  // namespace zeb
