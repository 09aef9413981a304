#include "market/adjustment_math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "kit/screen/dates.h"
#include "kit/screen/text_utils.h"
#include "market/cell_numbers.h"

namespace zeb {
namespace {

constexpr size_t kSaleDateChars = 14;
constexpr int kMaxDateNumbers = 4;
constexpr double kTenPercent = 0.0999999;

// The numbers of a sale date text: the first ends at "/,-", the others at
// those or a blank; empty pieces between separators are skipped.
std::vector<int> DateNumbers(std::string_view text) {
  std::vector<int> numbers;
  std::string_view separators = "/,-";
  size_t at = 0;
  while (numbers.size() < kMaxDateNumbers) {
    at = text.find_first_not_of(separators, at);
    if (at == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(separators, at), text.size());
    numbers.push_back(std::atoi(std::string(text.substr(at, end - at)).c_str()));
    at = end;
    separators = " /,-";
  }
  return numbers;
}

int FullYear(int year) { return year < 100 ? year + 1900 : year; }

}  // namespace

int32_t RoundToIncrement(int32_t amount, int32_t increment) {
  const int64_t inc = std::abs(int64_t(increment));
  if (amount == 0 || inc == 0) return amount;
  const int64_t a = amount;
  int64_t q = a / inc * inc;
  const int64_t r = a - q;  // the sign of a
  // Twice the remainder against the increment, so that odd increments and
  // an increment of 1 round to the nearest multiple too.
  if (2 * std::abs(r) >= inc) q += a > 0 ? inc : -inc;
  return int32_t(std::clamp<int64_t>(q, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

int32_t SaleDateToDay(std::string_view text, bool use_first_pair) {
  const std::vector<int> n = DateNumbers(UpToNul(text).substr(0, kSaleDateChars));
  switch (n.size()) {
    case 2: return JulianDay(FullYear(n[1]), n[0], 1);
    case 3: return JulianDay(FullYear(n[2]), n[0], n[1]);
    case 4: return use_first_pair ? JulianDay(FullYear(n[1]), n[0], 1)
                                  : JulianDay(FullYear(n[3]), n[2], 1);
    default: return 0;
  }
}

bool Exceeds10Percent(std::string_view price, std::string_view adjustment) {
  if (UpToNul(adjustment).empty()) return false;
  const float p = RealValue(price);
  if (p <= 0) return false;
  const float ratio = RealValue(adjustment) / p;
  return std::fabs(ratio) > kTenPercent;
}

}  // namespace zeb
