// What is kept of an analysis with the market report: record type 4 of
// ADDM.DAT, beside the market report (2) and the extended comments (3),
// whose layouts it leaves alone. Little-endian, variable length, at most
// kSize bytes:
//
//     0 the store header: file number (10), type 4 (16 bits), save date (4)
//    16 u16 layout: 1
//    18 u32 effective date, Julian day (0: none)
//    22 u32 sales analysed
//    26 u32 first closed date, 30 u32 last closed date (Julian days)
//    34 u8  rates taken (0-4)
//    35 4 x 26 bytes, one per rate taken: u8 what (the Variable, or
//       kTimePercentRate for the time trend's % per month), u8 0, then
//       f64 value, f64 low, f64 high (the 95% interval)
//   139 text: the analysis's tables, lines ending in LF, then a NUL
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zeb::analysis {

constexpr uint16_t kAnalysisRecordType = 4;
// The time trend's percent per month in a rate slot.
constexpr uint8_t kTimePercentRate = 100;

struct KeptRate {
  uint8_t what = 0;
  double value = 0, low = 0, high = 0;
  friend bool operator==(const KeptRate&, const KeptRate&) = default;
};

struct KeptAnalysis {
  int32_t effective_day = 0;
  uint32_t sales = 0;
  int32_t first_day = 0, last_day = 0;
  std::vector<KeptRate> rates;  // at most kMaxRates; a rate taken again replaces the earlier one
  std::string text;
  friend bool operator==(const KeptAnalysis&, const KeptAnalysis&) = default;

  static constexpr size_t kMaxRates = 4, kSize = 4096, kTextOffset = 139;
  // Takes `rate`, replacing one of the same kind.
  void Take(const KeptRate& rate);
};

// The record's bytes after the 16-byte header (the caller writes the
// header); the text is cut to fit kSize.
std::vector<uint8_t> EncodeKeptAnalysis(const KeptAnalysis& kept);
// Reads a record of `bytes` (its header included); a short or damaged
// record gives what can be read, never more than its bytes hold.
KeptAnalysis DecodeKeptAnalysis(std::span<const uint8_t> bytes);

// "Living area $61.88/sq ft", "Time +0.42% per month".
std::string KeptRateText(const KeptRate& rate);

}  // namespace zeb::analysis
