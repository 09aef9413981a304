// A database server that stops answering or restarts under stations that
// have files open. Each test runs a cluster of its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/server_test_support.h"

namespace zeb {
namespace {

using testing::OwnCluster;
using testing::ServerEngineTest;
using testing::Station;

std::string PrinterSetup(const std::string& id) { return id + std::string(206 - id.size(), ' '); }

// The server process and its children, as a paused host would have them.
std::vector<pid_t> ServerProcesses(pid_t server) {
  std::vector<pid_t> pids = {server};
  DIR* proc = opendir("/proc");
  while (dirent* e = proc != nullptr ? readdir(proc) : nullptr) {
    const pid_t pid = pid_t(std::atol(e->d_name));
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: the command may hold blanks and parentheses.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == server)
      pids.push_back(pid);
  }
  if (proc != nullptr) closedir(proc);
  return pids;
}

// Stops every process of the server; resumes them when told to, or after
// `longest` at the latest.
class PausedServer {
 public:
  PausedServer(pid_t server, std::chrono::milliseconds longest) : pids_(ServerProcesses(server)) {
    for (pid_t pid : pids_) ::kill(pid, SIGSTOP);
    thread_ = std::thread([this, longest] {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, longest, [this] { return resume_; });
      for (pid_t pid : pids_) ::kill(pid, SIGCONT);
    });
  }
  ~PausedServer() { Resume(); }
  void Resume() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      resume_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::vector<pid_t> pids_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool resume_ = false;
  std::thread thread_;
};

TEST_F(ServerEngineTest, PausedServerIsWaitedForWithinTheLimitThenAnswers20) {
  OwnCluster cluster(dir_ / "cluster");
  ASSERT_TRUE(cluster.ok());
  Conf(cluster.Server());
  ::setenv("ZEB_DATABASE_TIMEOUT", "1", 1);
  ASSERT_EQ(testing::CreateFile(dir_ / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  Station s;
  ASSERT_EQ(s.Open(dir_ / "ZEBPSU.DAT"), kOk);
  ASSERT_EQ(s.Insert(PrinterSetup("ONE")), kOk);
  {
    // Back before the limit: the call waits for it and goes on.
    PausedServer paused(cluster.Pid(), std::chrono::milliseconds(300));
    EXPECT_EQ(s.Insert(PrinterSetup("TWO")), kOk);
  }
  {
    // Away past the limit (it would come back only after a minute): 20,
    // with the reason.
    PausedServer paused(cluster.Pid(), std::chrono::seconds(60));
    EXPECT_EQ(s.Insert(PrinterSetup("THREE")), kRecordManagerInactive);
    EXPECT_NE(OpenFileOf(s.block)->FailureReason().find("no answer within 1 s"), std::string::npos)
        << OpenFileOf(s.block)->FailureReason();
    EXPECT_EQ(s.Get(kGetFirst, 0), kRecordManagerInactive);
  }
  // Back: the station goes on, on a new session; the write it was told
  // failed is not there.
  std::string ids;
  for (Status st = s.Get(kGetFirst, 0, "", 206); st == kOk; st = s.Get(kGetNext, 0, "", 206))
    ids += s.returned.substr(0, s.returned.find(' ')) + ",";
  EXPECT_EQ(ids, "ONE,TWO,");
  ::unsetenv("ZEB_DATABASE_TIMEOUT");
}

TEST_F(ServerEngineTest, StationsGoOnAfterTheServerRestartedBetweenTwoCalls) {
  OwnCluster cluster(dir_ / "cluster");
  ASSERT_TRUE(cluster.ok());
  Conf(cluster.Server());
  ASSERT_EQ(testing::CreateFile(dir_ / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  Station reader, writer, stepper, batch;
  ASSERT_EQ(writer.Open(dir_ / "ZEBPSU.DAT"), kOk);
  for (const char* id : {"A", "B", "C", "D", "E"}) ASSERT_EQ(writer.Insert(PrinterSetup(id)), kOk);
  ASSERT_EQ(reader.Open(dir_ / "ZEBPSU.DAT"), kOk);
  ASSERT_EQ(stepper.Open(dir_ / "ZEBPSU.DAT"), kOk);
  ASSERT_EQ(batch.Open(dir_ / "ZEBPSU.DAT"), kOk);
  ASSERT_EQ(reader.Get(kGetEqual, 0, PrinterSetup("B").substr(0, 8), 206), kOk);
  ASSERT_EQ(writer.Get(kGetEqual, 0, PrinterSetup("D").substr(0, 8), 206), kOk);
  ASSERT_EQ(stepper.Get(kStepFirst, 0, "", 206), kOk);
  ASSERT_EQ(OpenFileOf(batch.block)->BeginBatch(), kOk);
  ASSERT_EQ(batch.Insert(PrinterSetup("BATCHED")), kOk);

  ASSERT_TRUE(cluster.Stop());
  ASSERT_TRUE(cluster.Start());

  // Each block is back on its record: by key, by position, for an update.
  ASSERT_EQ(reader.Get(kGetNext, 0, "", 206), kOk);
  EXPECT_EQ(reader.returned.substr(0, 1), "C");
  ASSERT_EQ(stepper.Get(kStepNext, 0, "", 206), kOk);
  EXPECT_EQ(stepper.returned.substr(0, 1), "B");
  EXPECT_EQ(writer.Update(PrinterSetup("D2")), kOk);
  // The batch was cut off: its writes answer 20 until its end, which says so.
  EXPECT_EQ(batch.Insert(PrinterSetup("LATER")), kRecordManagerInactive);
  EXPECT_EQ(OpenFileOf(batch.block)->EndBatch(), kRecordManagerInactive);
  EXPECT_EQ(batch.Insert(PrinterSetup("F")), kOk);

  std::string ids;
  for (Status st = reader.Get(kGetFirst, 0, "", 206); st == kOk; st = reader.Get(kGetNext, 0, "", 206))
    ids += reader.returned.substr(0, reader.returned.find(' ')) + ",";
  EXPECT_EQ(ids, "A,B,C,D2,E,F,");

  // A file made anew while the stations were away is not theirs: their
  // positions and versions would name its records.
  ASSERT_EQ(writer.Get(kGetEqual, 0, PrinterSetup("A").substr(0, 8), 206), kOk);
  ASSERT_TRUE(cluster.Stop());
  ASSERT_TRUE(cluster.Start());
  ASSERT_EQ(testing::CreateFile(dir_ / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  Station other;
  ASSERT_EQ(other.Open(dir_ / "ZEBPSU.DAT"), kOk);
  ASSERT_EQ(other.Insert(PrinterSetup("NEW")), kOk);
  EXPECT_EQ(writer.Update(PrinterSetup("A2")), kRecordManagerInactive);
  EXPECT_NE(OpenFileOf(writer.block)->FailureReason().find("created anew"), std::string::npos)
      << OpenFileOf(writer.block)->FailureReason();
  ASSERT_EQ(other.Get(kStepFirst, 0, "", 206), kOk);
  EXPECT_EQ(other.returned.substr(0, 3), "NEW");
}

}  // namespace
}  // namespace zeb
