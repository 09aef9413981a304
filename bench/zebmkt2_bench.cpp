// ZEBMKT2 as the user meets it, on the sample data set: the time from
// starting the program to its first full screen (grid page 1 with
// comparables 4-6), and the bytes the terminal is sent for one keystroke in
// a grid cell and for a page change (PgDn to page 2). The real program runs
// on a pseudo-terminal whose other side is read here.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "parent/module_launcher.h"
#include "parent/sample_data.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The last text the first screen draws: the frame's row 23.
constexpr std::string_view kFirstScreenDone = "Press ALT-F2 to search comparable database";

std::string data_dir;
std::string program;

// One run of ZEBMKT2 on the sample's first report.
class Run {
 public:
  bool Start() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      if (chdir(data_dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      execl(program.c_str(), "ZEBMKT2", "ZEB", kSampleReportFile, "0", "1", "0",
            kSamplePhraseFile, "0", static_cast<char*>(nullptr));
      _exit(127);
    }
    return true;
  }

  // Reads until `text` has been sent; the time since the start, or -1.
  double WaitFor(std::string_view text) {
    while (output_.find(text) == std::string::npos)
      if (!ReadSome(2000)) return -1;
    return std::chrono::duration<double>(Clock::now() - started_).count();
  }

  // Sends `keys` and counts what comes back until the terminal is quiet.
  long BytesFor(std::string_view keys) {
    Quiet();
    const size_t before = output_.size();
    if (write(master_, keys.data(), keys.size()) != ssize_t(keys.size())) return -1;
    // Esc-prefixed keys are told from a lone Esc by a short wait.
    Quiet();
    return long(output_.size() - before);
  }

  // Ends the program as a hangup would, without its questions.
  void End() {
    kill(pid_, SIGTERM);
    Quiet();
    int status = 0;
    waitpid(pid_, &status, 0);
    close(master_);
  }

 private:
  bool ReadSome(int timeout_ms) {
    pollfd fd = {master_, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, size_t(n));
    return true;
  }
  void Quiet() {
    while (ReadSome(200)) {
    }
  }

  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point started_;
  std::string output_;
};

void BM_StartToFirstScreen(benchmark::State& state) {
  for (auto _ : state) {
    Run run;
    if (!run.Start()) return state.SkipWithError("cannot start ZEBMKT2");
    const double seconds = run.WaitFor(kFirstScreenDone);
    if (seconds < 0) return state.SkipWithError("the first screen never came");
    state.SetIterationTime(seconds);
    state.PauseTiming();
    run.End();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void PrintFigures() {
  Run run;
  if (!run.Start()) return;
  const double start = run.WaitFor(kFirstScreenDone);
  const long first = run.BytesFor("");
  const long key = run.BytesFor("7");
  const long page = run.BytesFor("\x1B[6~");
  const long back = run.BytesFor("\x1B[5~");
  run.End();
  std::printf("start to the first full screen: %.1f ms\n", start * 1000);
  std::printf("bytes for one keystroke in a grid cell: %ld\n", key);
  std::printf("bytes for a page change (PgDn to page 2): %ld\n", page);
  std::printf("bytes for a page change (PgUp back to page 1): %ld\n", back);
  (void)first;
}

}  // namespace
}  // namespace zeb

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zeb::program = zeb::ProgramDirectory() + "/ZEBMKT2";
  zeb::data_dir = (zeb::fs::temp_directory_path() / ("zebmkt2_bench_" + std::to_string(getpid()))).string();
  std::string error;
  if (!zeb::MakeSampleData(zeb::data_dir, {}, error)) {
    std::fprintf(stderr, "zebmkt2_bench: %s\n", error.c_str());
    return 1;
  }
  zeb::PrintFigures();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zeb::fs::remove_all(zeb::data_dir);
  return 0;
}
