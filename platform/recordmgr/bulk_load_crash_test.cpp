// A bulk load killed (SIGKILL) at a random point: the file opens sound and
// holds exactly the batches committed before the kill, none of the one in
// progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using testing::Station;

constexpr int kBatch = 300, kBatches = 40;

// A 622-byte comp: ID (key 0, unique), neighborhood and map (keys that
// allow duplicates) from `n`.
std::string Comp(int n) {
  std::string r(622, 'x');
  auto put = [&](size_t at, size_t width, const std::string& s) {
    r.replace(at, width, (s + std::string(width, ' ')).substr(0, width));
  };
  char id[12];
  std::snprintf(id, sizeof id, "%011d", n);
  put(52, 11, id);
  put(64, 22, "MAP " + std::to_string(n % 37));
  put(87, 20, "Hood " + std::to_string(n % 11));
  put(108, 23, "Street " + std::to_string(n % 5));
  return r;
}

// The child: batch after batch, each reported on `report` once committed.
[[noreturn]] void Load(const fs::path& file, int report) {
  Station s;
  if (s.Open(file) != kOk) ::_exit(1);
  RecordFile* f = OpenFileOf(s.block);
  for (int b = 0; b < kBatches; ++b) {
    if (f->BeginBatch() != kOk) ::_exit(2);
    for (int n = b * kBatch; n < (b + 1) * kBatch; ++n)
      if (s.Insert(Comp(n)) != kOk) ::_exit(3);
    if (f->EndBatch() != kOk) ::_exit(4);
    if (::write(report, &b, sizeof b) != sizeof b) ::_exit(5);
  }
  ::_exit(0);
}

TEST(BulkLoadCrashTest, KilledLoadKeepsExactlyTheCommittedBatches) {
  const fs::path dir = fs::temp_directory_path() / ("bulk_crash_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "COMPS.DAT";
  std::random_device device;
  const unsigned seed = device();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int round = 0; round < 3; ++round) {
    fs::remove(file);
    ASSERT_EQ(testing::CreateFile(file, testing::CompSpec()), kOk);
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipe_fds[0]);
      Load(file, pipe_fds[1]);
    }
    ::close(pipe_fds[1]);
    // Killed after 1 to 4 committed batches and a random part of the next.
    const int wait_for = 1 + int(random() % 4);
    int reported = 0, b = 0;
    while (reported < wait_for && ::read(pipe_fds[0], &b, sizeof b) == sizeof b) ++reported;
    ::usleep(useconds_t(random() % 20000));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    while (::read(pipe_fds[0], &b, sizeof b) == sizeof b) ++reported;
    ::close(pipe_fds[0]);

    Station s;
    ASSERT_EQ(s.Open(file), kOk);
    RecordFile* f = OpenFileOf(s.block);
    EXPECT_TRUE(f->IntegrityOk());
    // Committed but killed before it could say so: one batch more.
    const int64_t count = f->RecordCount();
    EXPECT_TRUE(count == int64_t(reported) * kBatch || count == int64_t(reported + 1) * kBatch) << count;
    // The records are those of the first batches, each on every key.
    int64_t walked = 0;
    for (Status st = s.Get(kGetFirst, 0); st == kOk; st = s.Get(kGetNext, 0)) {
      ASSERT_EQ(s.returned.substr(52, 11), Comp(int(walked)).substr(52, 11));
      ++walked;
    }
    EXPECT_EQ(walked, count);
    for (int key = 1; key < 4; ++key) {
      int64_t n = 0;
      for (Status st = s.Get(kGetFirst, key); st == kOk; st = s.Get(kGetNext, key)) ++n;
      EXPECT_EQ(n, count) << "key " << key;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zeb
