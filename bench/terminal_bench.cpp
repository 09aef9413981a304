// What the terminal backend writes: the bytes an xterm-256color terminal
// receives for a full 80x25 redraw (every cell changed, mixed colours and
// box characters), for a one-cell change, for a key typed into a grid cell
// (the RATIO line of bench/run.sh, against about 9 bytes for one cell) and
// for no change (what every blocking call costs first), with the time each
// takes.
// The console runs on a pseudo-terminal whose other side is read and
// counted by a thread.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/console/terminal_console.h"

namespace zeb {
namespace {

// The pseudo-terminal, the console on it and the count of bytes it wrote.
class Bench {
 public:
  bool Open() {
    winsize size{};
    size.ws_row = kScreenRows;
    size.ws_col = kScreenCols;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return false;
    reader_ = std::thread([this] { Read(); });
    setenv("TERM", "xterm-256color", 1);
    std::string error;
    console_ = TerminalConsole::Open(error, slave_, slave_);
    if (!console_) std::fprintf(stderr, "terminal_bench: %s\n", error.c_str());
    return console_ != nullptr;
  }

  void Close() {
    console_.reset();
    stop_ = true;
    reader_.join();
    close(slave_);
    close(master_);
  }

  Console& console() { return *console_; }

  // The bytes written since the last call, once the terminal side is quiet.
  long TakeBytes() {
    long seen = -1;
    while (seen != bytes_.load()) {
      seen = bytes_.load();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return bytes_.exchange(0);
  }

 private:
  void Read() {
    char buffer[65536];
    while (!stop_) {
      pollfd fd = {master_, POLLIN, 0};
      if (poll(&fd, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) bytes_ += n;
    }
  }

  int master_ = -1, slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  std::atomic<long> bytes_ = 0;
  std::unique_ptr<TerminalConsole> console_;
};

Bench bench;

// A busy screen: frames, shades and letters in seven colour pairs. `phase`
// shifts every cell, so two phases differ in all 2000 cells.
void FillScreen(Console& console, int phase) {
  constexpr uint8_t kChars[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xB0, 0xDB, 'A', 'z', '7', 0xC4};
  constexpr uint8_t kAttrs[] = {0x1F, 0x1E, 0x70, 0x4F, 0x30, 0x07, 0x0E};
  uint8_t* cells = console.Cells();
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    cells[2 * i] = kChars[(i + phase) % sizeof kChars];
    cells[2 * i + 1] = kAttrs[(i / 7 + phase) % sizeof kAttrs];
  }
}

void FlipOneCell(Console& console) {
  uint8_t& cell = console.Cells()[Console::Offset(12, 40)];
  cell = cell == 'A' ? 'B' : 'A';
}

void BM_FullRedraw(benchmark::State& state) {
  int phase = 0;
  bench.TakeBytes();
  for (auto _ : state) {
    FillScreen(bench.console(), ++phase % 2);
    bench.console().Present();
  }
  state.counters["bytes_per_redraw"] = double(bench.TakeBytes()) / double(state.iterations());
}
BENCHMARK(BM_FullRedraw);

void BM_OneCellChange(benchmark::State& state) {
  FillScreen(bench.console(), 0);
  bench.console().Present();
  bench.TakeBytes();
  for (auto _ : state) {
    FlipOneCell(bench.console());
    bench.console().Present();
  }
  state.counters["bytes_per_change"] = double(bench.TakeBytes()) / double(state.iterations());
}
BENCHMARK(BM_OneCellChange);

// What blocking work pays before it starts (ShowPendingOutput) when the
// program wrote nothing since the screen was last shown.
void BM_NothingChanged(benchmark::State& state) {
  FillScreen(bench.console(), 0);
  bench.console().Present();
  bench.TakeBytes();
  for (auto _ : state) bench.console().Present();
  state.counters["bytes_per_show"] = double(bench.TakeBytes()) / double(state.iterations());
}
BENCHMARK(BM_NothingChanged);

// One of each, counted exactly, before the timed runs.
void PrintByteCounts() {
  bench.TakeBytes();
  FillScreen(bench.console(), 0);
  bench.console().Present();
  const long first = bench.TakeBytes();
  FillScreen(bench.console(), 1);
  bench.console().Present();
  const long full = bench.TakeBytes();
  FlipOneCell(bench.console());
  bench.console().Present();
  const long one = bench.TakeBytes();
  std::printf("bytes for the first screen: %ld\n", first);
  std::printf("bytes for a full redraw (all 2000 cells changed): %ld\n", full);
  std::printf("bytes for a one-cell change: %ld\n", one);
  // A key typed into a grid cell: the character appears where the cursor
  // is, and the cursor moves on one place.
  Console& console = bench.console();
  console.SetCursor(12, 41);
  console.Present();
  bench.TakeBytes();
  console.Cells()[Console::Offset(12, 41)] = '5';
  console.SetCursor(12, 42);
  console.Present();
  const long keystroke = bench.TakeBytes();
  constexpr long kOneCell = 9;  // a cell's place, its colours and its character, about
  std::printf("bytes for a keystroke in a grid cell: %ld (about %ld for the one cell changed)\n",
              keystroke, kOneCell);
  std::printf("RATIO keystroke_bytes %ld %ld %.3f\n", keystroke, kOneCell, double(kOneCell) / double(keystroke));
}

}  // namespace
}  // namespace zeb

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!zeb::bench.Open()) return 1;
  zeb::PrintByteCounts();
  benchmark::RunSpecifiedBenchmarks();
  zeb::bench.Close();
  benchmark::Shutdown();
  return 0;
}
