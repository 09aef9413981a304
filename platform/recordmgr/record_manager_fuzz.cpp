// Fuzzes the record manager's Open on any file bytes: a file that is not a
// sound record-manager file answers a status, and one that opens can be
// read end to end along its first key and step order, then closed.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/recordmgr/test_support.h"

namespace {

namespace fs = std::filesystem;

// Reads records with `first` then `next` until a status ends the walk; a
// bounded number, as a damaged file may loop.
void Walk(zeb::testing::Station& station, int first, int next, int key_number) {
  zeb::Status s = station.Get(first, key_number);
  for (int n = 0; s == zeb::kOk && n < 1000; ++n) {
    if (station.length > station.record.size()) std::abort();
    s = station.Get(next, key_number);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = zeb::testing::FuzzScratchDirectory() / "FUZZ.DAT";
  std::error_code ignored;
  for (const char* extra : {"-wal", "-shm", "-journal"})
    fs::remove(file.string() + extra, ignored);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out.flush()) std::abort();
  }
  zeb::testing::Station station;
  if (station.Open(file) != zeb::kOk) return 0;
  station.Call(zeb::kStat, std::string(1024, '\0'), 0);
  Walk(station, zeb::kStepFirst, zeb::kStepNext, 0);
  Walk(station, zeb::kGetFirst, zeb::kGetNext, 0);
  Walk(station, zeb::kGetLast, zeb::kGetPrevious, 0);
  if (station.Close() != zeb::kOk) std::abort();
  return 0;
}
