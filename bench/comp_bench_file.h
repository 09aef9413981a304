// The comp file of the record-manager benchmarks: its records, how it is
// built, a caller's buffers and the timing helpers.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/test_support.h"

namespace zeb::bench {

namespace fs = std::filesystem;
using testing::Station;

inline double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline std::string Id(long n) {
  char id[12];
  std::snprintf(id, sizeof id, "%011ld", n);
  return id;
}

inline std::string Comp(long n) {
  std::string r(622, '\0');
  auto* p = reinterpret_cast<uint8_t*>(r.data());
  StoreU16(p, uint16_t(900 + n % 3000));
  StoreI32(p + 10, int32_t(50000 + (n * 7919) % 900000));
  StoreI32(p + 14, int32_t(n % 9999));
  p[34] = uint8_t(1 + n % 28);
  p[35] = uint8_t(1 + n % 12);
  StoreU16(p + 36, uint16_t(1990 + n % 30));
  std::memcpy(p + 38, p + 34, 4);
  auto text = [&](size_t at, size_t width, const std::string& s) {
    r.replace(at, width, (s + std::string(width, ' ')).substr(0, width));
  };
  text(52, 11, Id(n));
  text(64, 22, n % 40 == 0 ? "" : "MAP " + std::to_string(n % 5000));
  text(87, 20, n % 50 == 0 ? "" : "Neighborhood " + std::to_string((n * 31) % 2000));
  text(108, 23, "Street " + std::to_string(n % 7000));
  for (size_t at = 132; at < r.size(); ++at) r[at] = char('a' + (n + at) % 26);
  return r;
}

inline void Build(const fs::path& file, long records) {
  fs::remove(file);
  if (testing::CreateFile(file, testing::CompSpec()) != kOk) std::exit(1);
  Station s;
  if (s.Open(file) != kOk) std::exit(1);
  RecordFile* f = OpenFileOf(s.block);
  f->BeginBatch();
  for (long n = 0; n < records; ++n)
    if (s.Insert(Comp(n)) != kOk) std::exit(1);
  f->EndBatch();
}

// A caller's buffers, as the programs keep them: no copies per call.
struct Caller {
  std::array<uint8_t, kPositionBlockSize> block{};
  std::array<uint8_t, 700> data{};
  std::array<uint8_t, 255> key{};
  Status Call(int op, int key_number) {
    uint16_t length = uint16_t(data.size());
    return RecordManagerCall(op, block, data, length, key, key_number);
  }
  Status Get(int op, int key_number, const std::string& value) {
    std::copy(value.begin(), value.end(), key.begin());
    return Call(op, key_number);
  }
};

// The engine's work and the same work done raw, run by turns (A B A B)
// `rounds` times; the median of each, so that a passing load on the
// machine counts against both sides alike.
struct Times {
  double engine = 0, raw = 0;
};
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
inline Times MedianOf(int rounds, const std::function<void()>& engine, const std::function<void()>& raw) {
  std::vector<double> e, r;
  for (int i = 0; i < rounds; ++i) {
    e.push_back(Seconds(engine));
    r.push_back(Seconds(raw));
  }
  return {Median(e), Median(r)};
}

// The line bench/run.sh collects: our figure, the reference's, and the
// ratio (1 is parity, more is better for us).
inline void PrintRatio(const char* name, double ours, double reference, double ratio) {
  std::printf("RATIO %s %.6g %.6g %.3f\n", name, ours, reference, ratio);
}

// Microseconds for Get Greater or Equal at a random neighborhood and 99 Get Next.
inline double RangeCost(const fs::path& file, long records, int ranges) {
  Station s;
  s.Open(file);
  Caller c;
  c.block = s.block;
  std::mt19937 random(7);
  const double seconds = Seconds([&] {
    for (int i = 0; i < ranges; ++i) {
      std::string key = "Neighborhood " + std::to_string(random() % 2000);
      key.resize(20, ' ');
      c.Get(kGetGreaterOrEqual, 2, key);
      for (int n = 0; n < 99; ++n) c.Call(kGetNext, 2);
    }
  });
  (void)records;
  return seconds / ranges * 1e6;
}


}  // namespace zeb::bench
