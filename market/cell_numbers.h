// How the market arithmetic reads numbers out of report cells and writes
// whole amounts back: cells are texts as the user typed them ("$98,500",
// "+2,000", "1,850 sf"), and a value too wide for its cell shows as
// asterisks rather than cut digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb {

// The whole part of the number in `text` (NumericText), 0 for none;
// clipped to the 32-bit range. "$98,500.75" gives 98500, "-2,000" -2000.
int32_t LongValue(std::string_view text);

// The same number as a 32-bit real, 0 for none.
float RealValue(std::string_view text);

// The whole number from the first digit of `text` on (no sign), 0 when
// there is no digit: "2 car att." gives 2, "Gar 1" gives 1.
int32_t FirstNumber(std::string_view text);

// A real made a whole amount: truncated toward zero and clipped to the
// 32-bit range; not-a-number gives 0.
int32_t TruncateToLong(double value);

// `text`, or `width` asterisks when it is longer than `width`.
std::string FitOrAsterisks(std::string text, size_t width);

// "%ld" of `value`, or asterisks when longer than `width`.
std::string AmountText(int64_t value, size_t width);

}  // namespace zeb
