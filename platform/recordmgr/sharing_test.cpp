// Several processes on one file, and a process killed in mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace zeb
