/*
 * Exercises the comment file's open, create, find and error paths through real files in the
 * fixture's `dir_`. Tests that open the file themselves pass one zeroed position block to the open
 * and to every later call on that file, and close it last. The others go through the fixture's
 * `Add` and `Find`, renaming or moving the file between the two.
 */
#include "kit/services/comment_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kit/services/comment_test_support.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

using CommentFileTest = testing::CommentLibraryTest;

TEST_F(CommentFileTest, FirstUseCreatesTheFileWithItsSpecification) {
  ASSERT_FALSE(std::filesystem::exists(dir_ / "ZEBCOMNT.DAT"));
  std::array<uint8_t, kPositionBlockSize> position{};
  ASSERT_EQ(OpenCommentFile(position), kOk);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ZEBCOMNT.DAT"));
  EXPECT_EQ(CommentRecordLength(position), 300u);

  std::array<uint8_t, 512> stat{};
  std::array<uint8_t, 64> key{};
  uint16_t length = uint16_t(stat.size());
  ASSERT_EQ(BtrieveRequest(kStat, position, stat, length, key, 0), kOk);
  EXPECT_EQ(LoadU16(&stat[0]), 300);   // record length
  EXPECT_EQ(LoadU16(&stat[2]), 1536);  // page size
  EXPECT_EQ(LoadU16(&stat[4]), 1);     // keys
  EXPECT_EQ(LoadU16(&stat[10]), 0);    // file flags
  // Stat's key block follows the 16-byte file block. Key positions count from 1, so position 1 and
  // length 6 cover record offsets 0 to 5: section, field and number.
  EXPECT_EQ(LoadU16(&stat[16]), 1);    // key position
  EXPECT_EQ(LoadU16(&stat[18]), 6);    // key length
  EXPECT_EQ(LoadU16(&stat[20]), 0);    // key flags
  CloseCommentFile(position);
}

TEST_F(CommentFileTest, ExistingFileIsFoundWhateverTheCaseOfItsName) {
  Add(2, 1, 1, "first", "kept");
  std::filesystem::rename(dir_ / "ZEBCOMNT.DAT", dir_ / "zebcomnt.dat");
  EXPECT_EQ(Find(2, 1, 1), "first|kept");
  // Had the lower-case name been missed, an open would have created a new file under this name.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ZEBCOMNT.DAT"));
}

TEST_F(CommentFileTest, FileInTheNumberedDataDirectoryIsUsed) {
  std::filesystem::create_directory(dir_ / "12");
  DirectoryNumber = 12;
  Add(2, 1, 1, "first", "there");
  // The file is moved after `Add` because it is still created in `dir_` with the directory number
  // set.
  std::filesystem::rename(dir_ / "ZEBCOMNT.DAT", dir_ / "12" / "ZEBCOMNT.DAT");
  EXPECT_EQ(Find(2, 1, 1), "first|there");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ZEBCOMNT.DAT"));
}

TEST_F(CommentFileTest, OpenFailureIsShownAndReturned) {
  std::ofstream(dir_ / "ZEBCOMNT.DAT") << "not a keyed file";
  RecordingConsole& console = Keys("x");
  std::array<uint8_t, kPositionBlockSize> position{};
  const Status status = OpenCommentFile(position);
  ASSERT_NE(status, kOk);
  char expected[80];
  std::snprintf(expected, sizeof expected,
                "Error opening comment file Error = %d  Press any key...", status);
  ASSERT_EQ(console.MessageLines().size(), 1u);
  EXPECT_EQ(console.MessageLines()[0], expected);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(console.Row(24), std::string(80, ' '));
  EXPECT_EQ(console.Attr(24, 79), settings().TitleAttr);
}

TEST_F(CommentFileTest, LastCommentNumberPerSectionAndField) {
  for (int n = 1; n <= 3; ++n) Add(1, 1, n, "", "t");
  Add(1, 2, 1, "", "t");
  Add(2, 1, 36, "", "t");
  Add(2, 1, 37, "", "beyond the numbers the library lists");
  std::array<uint8_t, kPositionBlockSize> position{};
  ASSERT_EQ(OpenCommentFile(position), kOk);
  struct Case {
    int section, field, last;
  };
  // The search starts at number 36 and goes down, so 37 is passed over for (2, 1). For (1, 3) it
  // lands on (1, 2, 1), whose field differs, giving 0; for (0, 0) there is no lower key at all.
  constexpr Case kCases[] = {{1, 1, 3}, {1, 2, 1}, {1, 3, 0}, {0, 0, 0}, {2, 1, 36}, {3, 1, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.section << "/" << c.field);
    EXPECT_EQ(LastCommentNumber(position, c.section, c.field), c.last);
  }
  CloseCommentFile(position);
}

}  // namespace
}  // namespace zeb
