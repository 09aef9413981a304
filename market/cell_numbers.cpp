/*
 * Turns cell texts into numbers and amounts back into texts, clipping what does not fit 32 bits
 * and starring what does not fit the cell.
 */
#include "market/cell_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

// Takes 64 bits so that the limits are applied before narrowing, which could otherwise change the
// sign.
int32_t Clip32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t LongValue(std::string_view text) { return Clip32(LeadingNumber(NumericText(text))); }

float RealValue(std::string_view text) {
  const std::string number = NumericText(text);
  return float(std::strtod(number.c_str(), nullptr));
}

int32_t FirstNumber(std::string_view text) {
  text = UpToNul(text);
  // Starting at the digit drops any sign before it: "-5" gives 5.
  const size_t first = text.find_first_of("0123456789");
  if (first == std::string_view::npos) return 0;
  return LongValue(text.substr(first));
}

int32_t TruncateToLong(double value) {
  // These tests must come before the cast, which is undefined for not-a-number and for values
  // outside the range.
  if (std::isnan(value)) return 0;
  if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

std::string FitOrAsterisks(std::string text, size_t width) {
  return text.size() > width ? std::string(width, '*') : text;
}

std::string AmountText(int64_t value, size_t width) {
  return FitOrAsterisks(std::to_string(value), width);
}

}  // namespace zeb
