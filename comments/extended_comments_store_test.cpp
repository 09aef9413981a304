#include "comments/extended_comments_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "comments/comments_test_support.h"
#include "comments/save_comments.h"
#include "kit/screen/dates.h"
#include "kit/services/btrieve_file.h"
#include "market/report/market_file.h"
#include "market/report/store_record.h"
#include "platform/recordmgr/mounted_disk_test_support.h"

namespace zeb {
namespace {

class ExtendedCommentsStoreTest : public testing::CommentsTest {
 protected:
  static ExtendedCommentTexts Sample(std::string_view tag) {
    ExtendedCommentTexts texts;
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
    record.resize(s == kOk ? length : 0);
    return record;
  }
  // Runs `work` as another station (a process of its own) to its end.
  static void OtherStation(const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // Another station loads the report's comments, changes comment `section`
  // to `text` and saves.
  static void OtherStationSaves(int section, const std::string& text) {
    OtherStation([&] {
      ExtendedCommentTexts loaded, mine;
      LoadExtendedComments("      123", loaded);
      mine = loaded;
      mine[size_t(section - 1)] = text;
      return StoreExtendedComments("      123", loaded, mine, [](int, const std::string&) { return true; }) == kOk;
    });
  }
  static ExtendedCommentTexts Stored() {
    ExtendedCommentTexts stored;
    LoadExtendedComments("      123", stored);
    return stored;
  }
  // Makes ADDM.DAT unreadable on the engine in use, or readable again: a
  // file that is not a data file in its place, or, on the server, a file of
  // another format.
  static bool DamageStore(bool damage) {
    if (testing::ClusterDir() != nullptr)
      return testing::Sql(testing::ClusterDir(), "t" + std::to_string(::getpid()),
                          "UPDATE zeb.files SET format = -format WHERE name = 'ADDM.DAT'") == "ok";
    std::error_code failed;
    if (!damage) {
      std::filesystem::rename("ADDM.DAT.aside", "ADDM.DAT", failed);
      return !failed;
    }
    std::filesystem::rename("ADDM.DAT", "ADDM.DAT.aside", failed);
    std::ofstream("ADDM.DAT") << "not a data file";
    return !failed;
  }
  static constexpr auto kNeverAsked = [](int section, const std::string&) {
    ADD_FAILURE() << "asked about section " << section;
    return true;
  };
};

TEST_F(ExtendedCommentsStoreTest, SavedCommentsComeBackInTheirPlaces) {
  ScopedToday today({22, 12, 2026});
  const ExtendedCommentTexts saved = Sample("first");
  ASSERT_EQ(testing::SaveAsStation("      123", saved), kOk);
  ExtendedCommentTexts loaded;
  EXPECT_EQ(LoadExtendedComments("      123", loaded), kOk);
  EXPECT_EQ(loaded, saved);

  const std::vector<uint8_t> raw = Raw("      123");
  const std::string text = JoinExtendedComments(saved);
  ASSERT_EQ(raw.size(), 17 + text.size());
  EXPECT_EQ(std::string(raw.begin(), raw.begin() + 10), std::string("      123\0", 10));
  EXPECT_EQ(raw[10], 3);
  EXPECT_EQ(raw[11], 0);
  EXPECT_EQ(raw[12], 22);  // day, month, year
  EXPECT_EQ(raw[13], 12);
  EXPECT_EQ(raw[14] | raw[15] << 8, 2026);
  EXPECT_EQ(std::string(raw.begin() + 16, raw.end() - 1), text);
  EXPECT_EQ(raw.back(), 0);

  ExtendedCommentTexts changed = saved;
  changed[0] = "";
  changed[4] = "now filled";
  ASSERT_EQ(testing::SaveAsStation("      123", changed), kOk);
  EXPECT_EQ(LoadExtendedComments("      123", loaded), kOk);
  EXPECT_EQ(loaded, changed);
}

TEST_F(ExtendedCommentsStoreTest, TenEmptyCommentsDeleteTheRecordOrWriteNothing) {
  ASSERT_EQ(testing::SaveAsStation("A-12     ", Sample("x")), kOk);
  ASSERT_FALSE(Raw("A-12     ").empty());
  EXPECT_EQ(testing::SaveAsStation("A-12     ", {}), kOk);
  EXPECT_TRUE(Raw("A-12     ").empty());
  EXPECT_EQ(testing::SaveAsStation("A-12     ", {}), kOk);
  EXPECT_TRUE(Raw("A-12     ").empty());
  ExtendedCommentTexts loaded = Sample("stale");
  EXPECT_EQ(LoadExtendedComments("A-12     ", loaded), kKeyNotFound);
  EXPECT_EQ(loaded, ExtendedCommentTexts{});
}

TEST_F(ExtendedCommentsStoreTest, TwoStationsSavingDifferentReportsBothKeepTheirTexts) {
  constexpr int kSaves = 25;
  ASSERT_EQ(testing::SaveAsStation("seed", Sample("seed")), kOk);  // the file exists
  std::vector<pid_t> children;
  for (const char* number : {"      111", "      222"}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0; i < kSaves; ++i) {
        ExtendedCommentTexts texts = Sample(number);
        texts[1] = "save " + std::to_string(i);
        if (testing::SaveAsStation(number, texts) != kOk) ::_exit(1);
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
    expected[1] = "save " + std::to_string(kSaves - 1);
    EXPECT_EQ(LoadExtendedComments(number, loaded), kOk);
    EXPECT_EQ(loaded, expected);
  }
}

// A, then B load the report; B saves a change of section 3; A saves its
// change of section 1, and while it does, a third station saves section 5
// between A's read and A's write (A's write meets 80 and starts again from
// its read). All three changes are stored, and nobody is asked.
TEST_F(ExtendedCommentsStoreTest, TwoStationsSavingDifferentSectionsKeepBoth) {
  ASSERT_EQ(testing::SaveAsStation("      123", Sample("stored")), kOk);
  ExtendedCommentTexts loaded, mine;
  ASSERT_EQ(LoadExtendedComments("      123", loaded), kOk);
  mine = loaded;
  OtherStationSaves(3, "B's site comment");
  mine[0] = "A's legal description";
  bool third = false;
  const auto third_station = [&] {
    if (!std::exchange(third, true)) OtherStationSaves(5, "C's depreciation");
  };
  ASSERT_EQ(StoreExtendedComments("      123", loaded, mine, kNeverAsked, third_station), kOk);
  ExtendedCommentTexts expected = Sample("stored");
  expected[0] = "A's legal description";
  expected[2] = "B's site comment";
  expected[4] = "C's depreciation";
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(mine, expected);  // A now shows what the others saved
  EXPECT_EQ(loaded, expected);
}

// Both stations change the neighborhood comment: A's save shows B's text
// and asks which to keep; the answer is what is stored, and the other
// sections merge as ever.
TEST_F(ExtendedCommentsStoreTest, TwoStationsChangingOneSectionAreAsked) {
  for (const char* answer : {"Y", "N"}) {
    SCOPED_TRACE(answer);
    ASSERT_EQ(testing::SaveAsStation("      123", Sample("stored")), kOk);
    ASSERT_EQ(LoadExtendedComments("      123", session_.loaded), kOk);
    session_.extended = session_.loaded;
    OtherStationSaves(2, "B's neighborhood");
    OtherStationSaves(4, "B's features");
    session_.extended[1] = "A's neighborhood";
    settings().RecordChanged = true;
    Keys(std::string("{Enter}") + answer);
    EXPECT_EQ(SaveExtendedComments(session_), 1);
    EXPECT_TRUE(Asked("Keep your text instead of the other station's? (Y/N) Y"));
    EXPECT_EQ(console().ShotText(1, 0, 0, 39), "NEIGHBORHOOD COMMENTS, extended comment");
    EXPECT_EQ(console().ShotText(1, 1, 0, 42), "Another station saved this text meanwhile:");
    EXPECT_EQ(console().ShotText(1, 2, 0, 16), "B's neighborhood");
    ExtendedCommentTexts expected = Sample("stored");
    expected[1] = *answer == 'Y' ? "A's neighborhood" : "B's neighborhood";
    expected[3] = "B's features";
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(session_.extended, expected);
  }
}

// A's load finds ADDM.DAT unreadable: its sections open empty. A save
// while the file still cannot be read is refused; once it can, the save
// keeps the stored sections A never read and adds A's own.
TEST_F(ExtendedCommentsStoreTest, TwoStationsAfterAFailedLoadKeepWhatWasNotRead) {
  ExtendedCommentTexts stored;
  stored[1] = "two";
  stored[2] = "three";
  stored[9] = "ten";
  OtherStation([&] { return testing::SaveAsStation("      123", stored) == kOk; });
  ASSERT_TRUE(DamageStore(true));
  ExtendedCommentTexts loaded, mine;
  EXPECT_NE(LoadExtendedComments("      123", loaded), kOk);
  EXPECT_EQ(loaded, ExtendedCommentTexts{});
  mine[0] = "A's legal description";
  EXPECT_NE(StoreExtendedComments("      123", loaded, mine, kNeverAsked), kOk);
  EXPECT_EQ(mine[0], "A's legal description");
  ASSERT_TRUE(DamageStore(false));
  ASSERT_EQ(StoreExtendedComments("      123", loaded, mine, kNeverAsked), kOk);
  stored[0] = "A's legal description";
  EXPECT_EQ(Stored(), stored);
}

// A full disk at the load: the reason is shown and the sections are empty;
// a save is refused while the disk is full, and once there is room again it
// keeps the sections that were stored and not read.
TEST_F(ExtendedCommentsStoreTest, AFullDiskAtTheLoadKeepsTheStoredSections) {
  testing::MountedDisk disk(1024 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
  if (testing::ClusterDir() != nullptr) GTEST_SKIP() << "the store is on the server";
  std::filesystem::current_path(disk.dir());
  ExtendedCommentTexts stored;
  stored[2] = "Site text.";
  ASSERT_EQ(testing::SaveAsStation("      123", stored), kOk);
  disk.Fill();
  Keys("xxxxxxxx");  // the record manager's lines wait for a key
  ExtendedCommentTexts loaded, mine;
  EXPECT_EQ(LoadExtendedComments("      123", loaded), kDiskFull);
  EXPECT_TRUE(Asked("ADDM.DAT: The disk is full"));
  EXPECT_EQ(loaded, ExtendedCommentTexts{});
  mine[0] = "Legal text.";
  EXPECT_EQ(StoreExtendedComments("      123", loaded, mine, kNeverAsked), kDiskFull);
  std::filesystem::remove(disk.dir() / "filler");
  ASSERT_EQ(StoreExtendedComments("      123", loaded, mine, kNeverAsked), kOk);
  stored[0] = "Legal text.";
  EXPECT_EQ(Stored(), stored);
  std::filesystem::current_path(dir_);
}

}  // namespace
}  // namespace zeb
