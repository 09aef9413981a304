/*
 * Checks storing and loading of the ten comments against a real file in the test's temporary
 * directory. Texts go in through StoreExtendedComments and come back through LoadExtendedComments,
 * while Raw reads the record's bytes directly, so that the stored layout is checked apart from the
 * code that splits it. The last test uses two processes to show that simultaneous saves of
 * different reports do not disturb each other.
 */
#include "comments/extended_comments_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "comments/comments_test_support.h"
#include "kit/screen/dates.h"
#include "kit/services/btrieve_file.h"
#include "market/report/market_file.h"
#include "market/report/store_record.h"

namespace zeb {
namespace {

class ExtendedCommentsStoreTest : public testing::CommentsTest {
 protected:
  static ExtendedCommentTexts Sample(std::string_view tag) {
    ExtendedCommentTexts texts;
    // Index 4 is left empty so that a gap in the middle must keep the later texts in their places.
    // Index 9 is then replaced by 1280 characters, the full width of an extended text.
    for (int i = 0; i < kExtendedCommentCount; ++i)
      if (i != 4) texts[i] = std::string(tag) + " comment " + std::to_string(i + 1);
    texts[9] = std::string(1280, 'z');
    return texts;
  }
  // The stored type-3 record of `file_number` as its raw bytes; empty when
  // there is none.
  static std::vector<uint8_t> Raw(std::string_view file_number) {
    BtrieveFile file;
    if (OpenMarketFile(file) != kOk) return {};
    std::vector<uint8_t> record(kExtendedCommentsBufferSize);
    uint16_t length = 0;
    const Status s = ReadStoreRecord(file, MakeStoreKey(file_number, kExtendedCommentsRecordType),
                                     record, length);
    CloseMarketFile(file);
    // A failed read shrinks the buffer to nothing, so an empty result stands for any failure and
    // not only for a missing record.
    record.resize(s == kOk ? length : 0);
    return record;
  }
};

TEST_F(ExtendedCommentsStoreTest, SavedCommentsComeBackInTheirPlaces) {
  // The record carries the day it was stored, so the date is fixed for the byte checks below.
  ScopedToday today({22, 12, 2026});
  const ExtendedCommentTexts saved = Sample("first");
  ASSERT_EQ(StoreExtendedComments("      123", saved), kOk);
  ExtendedCommentTexts loaded;
  EXPECT_EQ(LoadExtendedComments("      123", loaded), kOk);
  EXPECT_EQ(loaded, saved);

  const std::vector<uint8_t> raw = Raw("      123");
  const std::string text = JoinExtendedComments(saved);
  // The 17 bytes are a 10-byte key with its NUL, 2 for the type, 4 for the date, and the NUL after
  // the text.
  ASSERT_EQ(raw.size(), 17 + text.size());
  EXPECT_EQ(std::string(raw.begin(), raw.begin() + 10), std::string("      123\0", 10));
  EXPECT_EQ(raw[10], 3);
  EXPECT_EQ(raw[11], 0);
  EXPECT_EQ(raw[12], 22);  // day, month, year
  EXPECT_EQ(raw[13], 12);
  // The year is stored low byte first: 234 + 7 * 256 = 2026.
  EXPECT_EQ(raw[14] | raw[15] << 8, 2026);
  EXPECT_EQ(std::string(raw.begin() + 16, raw.end() - 1), text);
  EXPECT_EQ(raw.back(), 0);

  ExtendedCommentTexts changed = saved;
  // Emptying a filled text and filling the empty one shows that an update replaces the whole
  // record.
  changed[0] = "";
  changed[4] = "now filled";
  ASSERT_EQ(StoreExtendedComments("      123", changed), kOk);
  EXPECT_EQ(LoadExtendedComments("      123", loaded), kOk);
  EXPECT_EQ(loaded, changed);
}

TEST_F(ExtendedCommentsStoreTest, TenEmptyCommentsDeleteTheRecordOrWriteNothing) {
  ASSERT_EQ(StoreExtendedComments("A-12     ", Sample("x")), kOk);
  ASSERT_FALSE(Raw("A-12     ").empty());
  EXPECT_EQ(StoreExtendedComments("A-12     ", {}), kOk);
  EXPECT_TRUE(Raw("A-12     ").empty());
  // Deleting when there is no record also counts as success, and must not create one.
  EXPECT_EQ(StoreExtendedComments("A-12     ", {}), kOk);
  EXPECT_TRUE(Raw("A-12     ").empty());
  // Loading into filled texts shows that a missing record clears them.
  ExtendedCommentTexts loaded = Sample("stale");
  EXPECT_EQ(LoadExtendedComments("A-12     ", loaded), kKeyNotFound);
  EXPECT_EQ(loaded, ExtendedCommentTexts{});
}

TEST_F(ExtendedCommentsStoreTest, TwoStationsSavingDifferentReportsBothKeepTheirTexts) {
  constexpr int kSaves = 25;
  // Creating the file before the fork keeps the two children from both having to create it, so
  // only their writes compete.
  ASSERT_EQ(StoreExtendedComments("seed", Sample("seed")), kOk);  // the file exists
  std::vector<pid_t> children;
  for (const char* number : {"      111", "      222"}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0; i < kSaves; ++i) {
        ExtendedCommentTexts texts = Sample(number);
        texts[1] = "save " + std::to_string(i);
        // _exit ends the child at once, so it does not return into the test framework or run the
        // parent's clean-up, which would remove the shared directory.
        if (StoreExtendedComments(number, texts) != kOk) ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  for (const char* number : {"      111", "      222"}) {
    SCOPED_TRACE(number);
    ExtendedCommentTexts expected = Sample(number), loaded;
    // The children count from 0, so the last of the 25 saves is "save 24".
    expected[1] = "save " + std::to_string(kSaves - 1);
    EXPECT_EQ(LoadExtendedComments(number, loaded), kOk);
    EXPECT_EQ(loaded, expected);
  }
}

}  // namespace
}  // namespace zeb
