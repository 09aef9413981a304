// The rules under all the market arithmetic: rounding whole amounts to the
// initialization file's increment, the day number of a typed sale date,
// and the ten-percent check of a single adjustment.
#pragma once

#include <cstdint>
#include <string_view>

namespace zeb {

// `amount` to the nearest multiple of `increment`, halves away from zero
// (increment 100: 150 gives 200, 149 gives 100, -150 gives -200). An
// increment of 0 leaves the amount as it is; a negative one counts as its
// size. A result beyond the 32-bit range is clipped.
int32_t RoundToIncrement(int32_t amount, int32_t increment);

// The day number (JulianDay) of a sale date as typed in a description
// cell, 0 when it is no date. The first 14 characters are split into
// numbers at "/", "," and "-" (and blanks after the first number): two
// numbers are month/year, three month/day/year, four two month/year
// pairs, of which `use_first_pair` takes the first, else the second. The
// day is 1 unless given. A year below 100 is in the 1900s ("3/89" is
// 1 March 1989); a longer one stands as written ("3/1/1989").
int32_t SaleDateToDay(std::string_view text, bool use_first_pair);

// Whether `adjustment` is more than a tenth of `price` (both cells, read
// as reals; exactly a tenth counts, as 0.1 > 0.0999999). False when the
// adjustment is empty or the price is not positive.
bool Exceeds10Percent(std::string_view price, std::string_view adjustment);

}  // namespace zeb
