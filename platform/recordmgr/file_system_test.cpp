// Files on network file systems, and files in rollback-journal mode.
#include "platform/recordmgr/file_system.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using testing::Station;

// Asks through a connection of its own, and with `set` changes the mode first. SQLite answers with
// the mode now in force, in lower case, so setting "DELETE" gives "delete". Empty when no row
// comes back.
std::string JournalModeOf(const fs::path& file, const char* set = nullptr) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  const std::string sql = std::string("PRAGMA journal_mode") + (set ? std::string("=") + set : "");
  sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  // Copied into the string here, because finalizing the statement frees SQLite's text.
  std::string mode = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return mode;
}

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("recordmgr_fs_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = dir_ / "F.DAT";
    ASSERT_EQ(testing::CreateFile(file_, testing::PrinterSetupSpec()), kOk);
  }
  void TearDown() override {
    // The magic number and the environment variable outlive the fixture; left set, they would
    // change how later tests open their files.
    SetFileSystemMagicForTesting(std::nullopt);
    ::unsetenv("ZEB_NETWORK_FILES");
    fs::remove_all(dir_);
  }
  bool Beside(const char* suffix) const { return fs::exists(file_.string() + suffix); }
  fs::path dir_, file_;
};

TEST_F(FileSystemTest, NetworkFileSystemsAreRefusedWithTheReason) {
  struct Case { long magic; const char* name; };
  const Case cases[] = {{0x6969, "NFS"},      {0xFF534D42, "CIFS"}, {0xFE534D42, "SMB2"},
                        {0x65735546, "FUSE"}, {0x00C36400, "Ceph"}, {0x01021997, "9p"},
                        {0xEF53, nullptr},    {0x01021994, nullptr}};  // ext4, tmpfs
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magic);
    SetFileSystemMagicForTesting(c.magic);
    Station s;
    const Status open = s.Open(file_);
    const Status create = testing::CreateFile(dir_ / "NEW.DAT", testing::PrinterSetupSpec());
    // The two local file systems are the counter-check: open and create must both succeed. The
    // second of them creates NEW.DAT over the one the first made.
    if (c.name == nullptr) {
      EXPECT_EQ(open, kOk);
      EXPECT_EQ(create, kOk);
      continue;
    }
    EXPECT_EQ(open, kIncompatibleMode);
    EXPECT_EQ(create, kIncompatibleMode);
    // The reason must name the file system and also the setting that would allow the file.
    EXPECT_NE(RefusalReason().find(c.name), std::string::npos) << RefusalReason();
    EXPECT_NE(RefusalReason().find("ZEB_NETWORK_FILES=journal"), std::string::npos);
  }
}

TEST_F(FileSystemTest, JournalModeOnANetworkFileSystemWhenAskedFor) {
  SetFileSystemMagicForTesting(0x6969);
  ::setenv("ZEB_NETWORK_FILES", "journal", 1);
  const fs::path created = dir_ / "NEW.DAT";
  ASSERT_EQ(testing::CreateFile(created, testing::PrinterSetupSpec()), kOk);
  EXPECT_EQ(JournalModeOf(created), "delete");
  Station a, b;
  ASSERT_EQ(a.Open(file_), kOk);  // made in WAL mode: it changes over
  ASSERT_EQ(b.Open(file_), kOk);
  ASSERT_EQ(a.Insert(std::string(206, 'A')), kOk);
  // Station b rewrites a's record from all A to all B, key included, and a then finds it by its
  // new eight-byte key: each sees the other's commit.
  ASSERT_EQ(b.Get(kGetFirst, 0), kOk);
  ASSERT_EQ(b.Update(std::string(206, 'B')), kOk);
  ASSERT_EQ(a.Get(kGetEqual, 0, "BBBBBBBB"), kOk);
  // Sequential reads fetch rows ahead here (no walk keeps the file locked),
  // and still see the other station's commits.
  for (char c : std::string("CDEFGH")) ASSERT_EQ(a.Insert(std::string(206, c)), kOk);
  ASSERT_EQ(b.Get(kGetFirst, 0), kOk);
  ASSERT_EQ(b.Get(kGetNext, 0), kOk);
  EXPECT_EQ(b.returned.substr(0, 1), "C");
  // Station b stands on C and may already have fetched D ahead. The update keeps D's eight key
  // bytes and changes the rest to x, so b's next read shows at offset 8 whether it returns the row
  // as committed or an older copy.
  ASSERT_EQ(a.Get(kGetEqual, 0, "DDDDDDDD"), kOk);
  ASSERT_EQ(a.Update(std::string(8, 'D') + std::string(198, 'x')), kOk);
  ASSERT_EQ(b.Get(kGetNext, 0), kOk);
  EXPECT_EQ(b.returned.substr(8, 1), "x");
  ASSERT_EQ(a.Insert(std::string(206, 'I')), kOk);  // a commit while b is not writing
  std::string walked;
  for (Status s = b.Get(kStepFirst, 0); s == kOk; s = b.Get(kStepNext, 0)) walked += b.returned.substr(0, 1);
  EXPECT_EQ(walked, "BCDEFGHI");
  // Checked while both stations are still open, as SQLite normally removes these files at the last
  // close.
  EXPECT_FALSE(Beside("-wal"));
  EXPECT_FALSE(Beside("-shm"));
  a.Close();
  b.Close();
  // The fixture made this file in WAL mode; the change has to last in the file after both stations
  // are gone.
  EXPECT_EQ(JournalModeOf(file_), "delete");
}

TEST_F(FileSystemTest, JournalModeFileLeavesNoSharedMemoryFile) {
  // No magic number is set here: the file's own mode alone must keep the engine from making the
  // WAL files.
  ASSERT_EQ(JournalModeOf(file_, "DELETE"), "delete");
  Station s;
  ASSERT_EQ(s.Open(file_), kOk);
  ASSERT_EQ(s.Insert(std::string(206, 'A')), kOk);
  ASSERT_EQ(s.Get(kGetFirst, 0), kOk);
  EXPECT_FALSE(Beside("-shm"));
  EXPECT_FALSE(Beside("-wal"));
}

}  // namespace
}  // namespace zeb
