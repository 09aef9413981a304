/*
 * Checks where phrase records lie in the table, how phrases are cut and terminated, and which
 * numbers are refused. The tests work on a zeroed table in memory and compare the bytes beneath
 * the views, since PhraseTable and PhraseRecord write straight into them.
 */
#include "market/report/phrase_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace zeb {
namespace {

class PhraseTableTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> bytes_ = std::vector<uint8_t>(kPhraseTableSize, 0);
  // Views bytes_, so it must be declared after it, and bytes_ must not be resized.
  PhraseTable table_{bytes_};
};

TEST_F(PhraseTableTest, RecordsOfTheGivenPhraseNumbers) {
  struct Case { int k, width; int64_t offset; size_t size; };
  // Narrow 90 gives 86 x 89 = 7654. Wide 199 gives 170 x 199 - 15610 = 18220 and ends at 18390,
  // exactly the table's size.
  constexpr Case kCases[] = {
      {1, 11, 0, 86}, {2, 13, 86, 86}, {90, 8, 7654, 86}, {175, 20, 14140, 170},
      {176, 20, 14310, 170}, {199, 14, 18220, 170}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.k);
    const auto record = table_.Record(c.k, c.width);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Bytes().data() - bytes_.data(), c.offset);
    EXPECT_EQ(record->Bytes().size(), c.size);
  }
}

TEST_F(PhraseTableTest, PhrasesAreCutToTheirRoomAndLeaveTheLeadBytes) {
  bytes_[0] = 0xAB;
  bytes_[1] = 0xCD;
  auto narrow = table_.Record(1, 11);
  narrow->SetPhrase(0, "CONVENTIONAL FINANCING");  // 13 characters fit
  narrow->SetPhrase(5, "Good");
  EXPECT_EQ(narrow->Phrase(0), "CONVENTIONAL ");
  EXPECT_EQ(std::string(bytes_.begin() + 2, bytes_.begin() + 16), "CONVENTIONAL \0"s);
  EXPECT_EQ(narrow->Phrase(5), "Good");
  EXPECT_EQ(std::string(bytes_.begin() + 72, bytes_.begin() + 76), "Good");
  EXPECT_EQ(bytes_[0], 0xAB);
  EXPECT_EQ(bytes_[1], 0xCD);
  EXPECT_EQ(narrow->Phrase(6), "");

  auto wide = table_.Record(175, 20);
  wide->SetPhrase(1, std::string(40, 'w'));
  EXPECT_EQ(wide->Phrase(1), std::string(27, 'w'));
  // The NUL of wide phrase 1: record start, lead bytes, phrase 0, 27 characters.
  EXPECT_EQ(bytes_[14140 + 2 + 28 + 27], 0);
}

TEST_F(PhraseTableTest, NumbersWithoutATableRecordAreRefused) {
  EXPECT_FALSE(table_.Record(0, 11).has_value());
  EXPECT_FALSE(table_.Record(200, 11).has_value());   // a comment-library field
  EXPECT_FALSE(table_.Record(50, 20).has_value());    // before the table's start
  // One byte short of holding record 175.
  std::vector<uint8_t> short_bytes(14140 + 169);
  EXPECT_FALSE(PhraseTable(short_bytes).Record(175, 20).has_value());
}

}  // namespace
}  // namespace zeb
