// Files that are not sound record-manager files get a status, never a crash.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using testing::Station;

// Each test works on one file in a directory named after the process, so test programs running
// side by side don't disturb each other.
class BadFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("recordmgr_bad_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = dir_ / "BAD.DAT";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Goes around the record manager and edits the file as the SQLite database it is. The statement
  // is checked with EXPECT, so the handle is closed even when it fails.
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  void MakeComps(int count) {
    ASSERT_EQ(testing::CreateFile(file_, testing::CompSpec()), kOk);
    Station s;
    ASSERT_EQ(s.Open(file_), kOk);
    for (int i = 0; i < count; ++i) {
      std::string r(622, 'x');
      // Six digits and five spaces replace exactly 11 bytes, so the record stays 622 bytes long
      // while its number makes it differ from the others.
      r.replace(52, 11, std::to_string(100000 + i) + "     ");
      ASSERT_EQ(s.Insert(r), kOk);
    }
  }
  fs::path dir_, file_;
};

TEST_F(BadFilesTest, ForeignFilesAreNotOurs) {
  struct Case { const char* what; std::string content; };
  // SQLite itself accepts an empty file as an empty database, so that case needs the record
  // manager to look for its own contents.
  const Case cases[] = {{"text", "NAME,PRICE\r\nSmith,100\r\n"},
                        {"empty", ""},
                        {"old record-manager file", std::string(4096, '\0') + "FC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of the statement, so the content is on file before
    // Open reads it.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << c.content;
    Station s;
    EXPECT_EQ(s.Open(file_), kNotRecordManagerFile);
  }
  // The previous case left bytes that are no database, so the file must go before SQLite can
  // create a sound one that merely lacks the record manager's tables.
  fs::remove(file_);
  Sql("CREATE TABLE t(x)");
  Station s;
  EXPECT_EQ(s.Open(file_), kNotRecordManagerFile);
}

TEST_F(BadFilesTest, DamagedSpecificationIsAnIoError) {
  MakeComps(1);
  Sql("UPDATE recordmgr_file SET spec = x'CE01000206'");
  Station s;
  EXPECT_EQ(s.Open(file_), kIoError);
  // Builds a good file again, so that the dropped table is the only damage in the second half.
  MakeComps(1);
  Sql("DROP TABLE k3");
  EXPECT_EQ(s.Open(file_), kIoError);
}

TEST_F(BadFilesTest, TruncatedFileAnswersStatusesToTheEnd) {
  MakeComps(300);
  fs::resize_file(file_, fs::file_size(file_) / 2);
  Station s;
  const Status open = s.Open(file_);
  // Open may or may not notice the missing half. If it reports the damage the test is done;
  // otherwise the reads below must run into it.
  ASSERT_TRUE(open == kOk || open == kIoError) << open;
  if (open != kOk) return;
  bool saw_error = false;
  // Key -1 stands for stepping in physical order, and 0 to 5 for reading along each key.
  for (int key = -1; key < 6; ++key) {
    SCOPED_TRACE(key);
    const int first = key < 0 ? kStepFirst : kGetFirst, next = key < 0 ? kStepNext : kGetNext;
    int steps = 0;
    Status st = s.Get(first, std::max(key, 0));
    // The cap is well above the 300 records, so a read that goes round in circles ends with kOk
    // and fails the check below.
    for (; st == kOk && steps < 1000; ++steps) st = s.Get(next, std::max(key, 0));
    EXPECT_TRUE(st == kEndOfFile || st == kIoError) << st;
    saw_error = saw_error || st == kIoError;
  }
  // At least one path must report the damage; otherwise lost records would pass for a normal end
  // of file.
  EXPECT_TRUE(saw_error);
}

}  // namespace
}  // namespace zeb
