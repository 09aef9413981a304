/*
 * Packs a kept analysis into bytes, reads it back, and words one rate for display. Encode and
 * Decode share the offsets below, which count from the start of a 16-byte header: Encode builds
 * the record with that room but returns only what follows it, while Decode expects the header in
 * front.
 */
#include "market/analysis/kept_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "market/analysis/analysis_text.h"
#include "market/analysis/sale.h"

namespace zeb::analysis {
namespace {

// A rate is its `what` byte, a zero byte and three 8-byte doubles, 26 in all, so the second starts
// at 35 + 26 = 61. The full set of rates must end by kTextOffset, since the text is copied in
// last.
constexpr size_t kHeader = 16, kLayoutOffset = 16, kEffective = 18, kSales = 22, kFirst = 26,
                 kLast = 30, kRateCount = 34, kRates = 35, kRateSize = 26;

void PutU(std::vector<uint8_t>& out, size_t at, uint64_t v, size_t bytes) {
  // Low byte first on any machine. There is no bounds check, so `out` must already be long enough.
  for (size_t i = 0; i < bytes; ++i) out[at + i] = uint8_t(v >> (8 * i));
}
uint64_t GetU(std::span<const uint8_t> in, size_t at, size_t bytes) {
  uint64_t v = 0;
  // Bytes past the end count as zero.
  for (size_t i = 0; i < bytes && at + i < in.size(); ++i) v |= uint64_t(in[at + i]) << (8 * i);
  return v;
}
void PutF64(std::vector<uint8_t>& out, size_t at, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutU(out, at, bits, 8);
}
double GetF64(std::span<const uint8_t> in, size_t at) {
  const uint64_t bits = GetU(in, at, 8);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return std::isfinite(v) ? v : 0.0;
}

}  // namespace

void KeptAnalysis::Take(const KeptRate& rate) {
  for (KeptRate& r : rates)
    if (r.what == rate.what) {
      r = rate;
      return;
    }
  // When the list is full, a new kind of rate is dropped without a word; replacing one still
  // works.
  if (rates.size() < kMaxRates) rates.push_back(rate);
}

std::vector<uint8_t> EncodeKeptAnalysis(const KeptAnalysis& kept) {
  // One byte is kept back for the closing zero, at which Decode ends the text.
  const size_t text_room = KeptAnalysis::kSize - KeptAnalysis::kTextOffset - 1;
  const std::string text = kept.text.substr(0, text_room);
  std::vector<uint8_t> out(KeptAnalysis::kTextOffset + text.size() + 1, 0);
  PutU(out, kLayoutOffset, 1, 2);
  PutU(out, kEffective, uint32_t(kept.effective_day), 4);
  PutU(out, kSales, kept.sales, 4);
  PutU(out, kFirst, uint32_t(kept.first_day), 4);
  PutU(out, kLast, uint32_t(kept.last_day), 4);
  const size_t count = std::min(kept.rates.size(), KeptAnalysis::kMaxRates);
  out[kRateCount] = uint8_t(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kRates + i * kRateSize;
    out[at] = kept.rates[i].what;
    PutF64(out, at + 2, kept.rates[i].value);
    PutF64(out, at + 10, kept.rates[i].low);
    PutF64(out, at + 18, kept.rates[i].high);
  }
  std::copy(text.begin(), text.end(), out.begin() + KeptAnalysis::kTextOffset);
  return std::vector<uint8_t>(out.begin() + kHeader, out.end());
}

KeptAnalysis DecodeKeptAnalysis(std::span<const uint8_t> bytes) {
  KeptAnalysis kept;
  if (bytes.size() < kRates) return kept;
  kept.effective_day = int32_t(GetU(bytes, kEffective, 4));
  kept.sales = uint32_t(GetU(bytes, kSales, 4));
  kept.first_day = int32_t(GetU(bytes, kFirst, 4));
  kept.last_day = int32_t(GetU(bytes, kLast, 4));
  const size_t count = std::min<size_t>(bytes[kRateCount], KeptAnalysis::kMaxRates);
  // The stored count alone does not decide: only rates wholly present are read, so 80 bytes yield
  // at most one (61 fits, 87 does not).
  for (size_t i = 0; i < count && kRates + (i + 1) * kRateSize <= bytes.size(); ++i) {
    const size_t at = kRates + i * kRateSize;
    kept.rates.push_back(
        {bytes[at], GetF64(bytes, at + 2), GetF64(bytes, at + 10), GetF64(bytes, at + 18)});
  }
  if (bytes.size() > KeptAnalysis::kTextOffset) {
    const auto text = bytes.subspan(KeptAnalysis::kTextOffset);
    const auto end = std::find(text.begin(), text.end(), uint8_t(0));
    kept.text.assign(text.begin(), end);
  }
  return kept;
}

std::string KeptRateText(const KeptRate& rate) {
  if (rate.what == kTimePercentRate) return "Time " + Percent(rate.value) + " per month";
  const int decimals = rate.what == kLivingArea ? 2 : 0;
  std::string unit(VariableUnit(rate.what));
  // The unit goes on without its first character; an empty unit would make substr throw.
  return std::string(VariableName(rate.what)) + " $" + Figure(rate.value, decimals) +
         unit.substr(1);
}

}  // namespace zeb::analysis
