// Several processes on one file, and a process killed in mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using testing::Station;

bool Retry(Status s) { return s >= kConflict && s <= kFileInUse; }

std::string Rec(const std::string& key, uint32_t value) {
  std::string r(206, ' ');
  r.replace(0, key.size(), key);
  StoreU32(reinterpret_cast<uint8_t*>(r.data()) + 20, value);
  return r;
}

uint32_t ValueOf(const std::string& record) {
  return LoadU32(reinterpret_cast<const uint8_t*>(record.data()) + 20);
}

// One byte through a pipe: the other process may go on. The waiting side
// closes its own writing end, so a wait ends when the other process does.
struct Baton {
  Baton() { static_cast<void>(::pipe(fds)); }
  ~Baton() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  void Pass() { static_cast<void>(::write(fds[1], "x", 1)); }
  bool Wait() {
    ::close(fds[1]);
    fds[1] = -1;
    char c;
    return ::read(fds[0], &c, 1) == 1;
  }
  int fds[2];
};

// The first eight bytes of every record, in physical order.
std::string Names(const fs::path& file) {
  Station s;
  if (s.Open(file) != kOk) return "cannot open";
  std::string names;
  for (Status st = s.Get(kStepFirst, 0); st == kOk; st = s.Get(kStepNext, 0))
    names += s.returned.substr(0, s.returned.find(' ')) + ",";
  return names;
}

int ExitCode(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class SharingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("recordmgr_sharing_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = dir_ / "SHARED.DAT";
    ASSERT_EQ(testing::CreateFile(file_, testing::PrinterSetupSpec()), kOk);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, file_;
};

// Inserts `count` records of its own and adds 1 to the shared counter after
// each; every write retried on the conflict and lock statuses.
int Worker(const fs::path& file, int worker, int count) {
  Station s;
  if (s.Open(file) != kOk) return 1;
  for (int i = 0; i < count; ++i) {
    const std::string key = "w" + std::to_string(worker) + "-" + std::to_string(i);
    Status st;
    while (Retry(st = s.Insert(Rec(key, uint32_t(i))))) {}
    if (st != kOk) return 2;
    for (;;) {
      st = s.Get(kGetEqual, 0, "COUNTER ", 206);
      if (Retry(st)) continue;
      if (st != kOk) return 3;
      st = s.Update(Rec("COUNTER", ValueOf(s.returned) + 1));
      if (!Retry(st)) break;
    }
    if (st != kOk) return 4;
  }
  return 0;
}

TEST_F(SharingTest, FourProcessesLoseAndDoubleNothing) {
  constexpr int kWorkers = 4, kEach = 40;
  {
    Station s;
    ASSERT_EQ(s.Open(file_), kOk);
    ASSERT_EQ(s.Insert(Rec("COUNTER", 0)), kOk);
  }
  std::vector<pid_t> children;
  for (int w = 0; w < kWorkers; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(Worker(file_, w, kEach));
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  Station s;
  ASSERT_EQ(s.Open(file_), kOk);
  std::multiset<std::string> keys;
  for (Status st = s.Get(kStepFirst, 0); st == kOk; st = s.Get(kStepNext, 0))
    keys.insert(s.returned.substr(0, 8));
  EXPECT_EQ(keys.size(), size_t(kWorkers * kEach + 1));
  for (int w = 0; w < kWorkers; ++w)
    for (int i = 0; i < kEach; ++i) {
      std::string key = "w" + std::to_string(w) + "-" + std::to_string(i);
      key.resize(8, ' ');
      EXPECT_EQ(keys.count(key), 1u) << key;
    }
  ASSERT_EQ(s.Get(kGetEqual, 0, "COUNTER ", 206), kOk);
  EXPECT_EQ(ValueOf(s.returned), uint32_t(kWorkers * kEach));
  EXPECT_TRUE(OpenFileOf(s.block)->IntegrityOk());
}

TEST_F(SharingTest, KilledWriterLeavesEveryAcknowledgedWrite) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    Station s;
    if (s.Open(file_) != kOk) ::_exit(1);
    for (uint32_t i = 0;; ++i) {
      if (s.Insert(Rec("k" + std::to_string(i), i)) != kOk) ::_exit(2);
      if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
    }
  }
  ::close(fds[1]);
  uint32_t acked = 0, value = 0;
  int received = 0;
  while (received < 25 && ::read(fds[0], &value, sizeof value) == sizeof value) {
    acked = value;
    ++received;
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  while (::read(fds[0], &value, sizeof value) == sizeof value) acked = value;
  ::close(fds[0]);
  ASSERT_EQ(received, 25);

  Station s;
  ASSERT_EQ(s.Open(file_), kOk);
  EXPECT_TRUE(OpenFileOf(s.block)->IntegrityOk());
  for (uint32_t i = 0; i <= acked; ++i) {
    std::string key = "k" + std::to_string(i);
    key.resize(8, ' ');
    ASSERT_EQ(s.Get(kGetEqual, 0, key, 206), kOk) << key;
    EXPECT_EQ(ValueOf(s.returned), i);
  }
  // At most the write in flight at the kill is there beyond the last one acknowledged.
  EXPECT_LE(OpenFileOf(s.block)->RecordCount(), int64_t(acked) + 2);
}

// Two stations meet a missing file and both create it: the second Create is
// refused while the first station has the file open, and the second
// station's retry opens that file, so no acknowledged write is lost.
TEST_F(SharingTest, CreateOfAFileAnotherStationHasOpenIsRefused) {
  const fs::path file = dir_ / "ZEBCOMNT.DAT";
  Baton looked, created, written;
  const pid_t pid = ::fork();
  if (pid == 0) {
    Station b;
    if (b.Open(file) != kFileNotFound) ::_exit(1);
    looked.Pass();
    if (!created.Wait()) ::_exit(2);
    if (testing::CreateFile(file, testing::PrinterSetupSpec()) != kFileInUse) ::_exit(3);
    if (b.Open(file) != kOk || b.Insert(Rec("two", 2)) != kOk) ::_exit(4);
    // Closed before the parent goes on: a server lets go of a session that
    // ends without a Close only once its backend has noticed, and the
    // parent's Create below would meet it for that moment (85).
    b.Close();
    written.Pass();
    ::_exit(0);
  }
  Station a;
  EXPECT_EQ(a.Open(file), kFileNotFound);
  // Both stations have found it missing before either creates it.
  ASSERT_TRUE(looked.Wait());
  ASSERT_EQ(testing::CreateFile(file, testing::PrinterSetupSpec()), kOk);
  ASSERT_EQ(a.Open(file), kOk);
  ASSERT_EQ(a.Insert(Rec("one", 1)), kOk);
  created.Pass();
  ASSERT_TRUE(written.Wait());
  EXPECT_EQ(a.Insert(Rec("three", 3)), kOk);
  EXPECT_EQ(ExitCode(pid), 0);
  EXPECT_EQ(Names(file), "one,two,three,");

  // A station of the same process holds it as well; once all have closed,
  // Create replaces the file.
  EXPECT_EQ(testing::CreateFile(file, testing::PrinterSetupSpec()), kFileInUse);
  a.Close();
  EXPECT_EQ(testing::CreateFile(file, testing::PrinterSetupSpec()), kOk);
  EXPECT_EQ(Names(file), "");
  // Embedded files leave nothing beside them (a server's files are not here).
  if (std::getenv("ZEB_DATABASE") == nullptr) {
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  }
}

// A child of fork() opens the file its parent has open and writes; the
// parent's close must not take the child's later writes with it.
TEST_F(SharingTest, ChildOfForkKeepsItsWritesWhenTheParentCloses) {
  Station parent;
  ASSERT_EQ(parent.Open(file_), kOk);
  ASSERT_EQ(parent.Insert(Rec("one", 1)), kOk);
  Baton opened, closed;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (parent.Get(kGetFirst, 0) != kFileNotOpen) ::_exit(1);  // the parent's block is not the child's
    Station child;
    if (child.Open(file_) != kOk || child.Insert(Rec("two", 2)) != kOk) ::_exit(2);
    opened.Pass();
    if (!closed.Wait()) ::_exit(3);
    if (child.Insert(Rec("three", 3)) != kOk) ::_exit(4);
    ::_exit(0);
  }
  ASSERT_TRUE(opened.Wait());
  parent.Close();
  closed.Pass();
  EXPECT_EQ(ExitCode(pid), 0);
  EXPECT_EQ(Names(file_), "one,two,three,");
}

// A batch the parent has open at fork() is neither committed nor rolled
// back by the child; the child's writes to that file wait for it (84).
TEST_F(SharingTest, ChildOfForkLeavesTheParentsBatchAlone) {
  Station parent;
  ASSERT_EQ(parent.Open(file_), kOk);
  ASSERT_EQ(OpenFileOf(parent.block)->BeginBatch(), kOk);
  ASSERT_EQ(parent.Insert(Rec("one", 1)), kOk);
  const pid_t pid = ::fork();
  if (pid == 0) {
    Station child;
    if (child.Open(file_) != kOk) ::_exit(1);
    if (child.Insert(Rec("child", 0)) != kRecordInUse) ::_exit(2);
    ::_exit(0);
  }
  EXPECT_EQ(ExitCode(pid), 0);
  ASSERT_EQ(parent.Insert(Rec("two", 2)), kOk);
  ASSERT_EQ(OpenFileOf(parent.block)->EndBatch(), kOk);
  EXPECT_EQ(Names(file_), "one,two,");
  EXPECT_TRUE(OpenFileOf(parent.block)->IntegrityOk());
}

}  // namespace
}  // namespace zeb
