/*
 * Checks the rounding, sale date and ten-percent rules, and the cell number readers and writers
 * they are used with. Most tests walk a table of inputs and expected results, with SCOPED_TRACE
 * naming the failing row. Expected dates are built with JulianDay, so the tests fix how a text is
 * split into month, day and year and not the day numbers themselves.
 */
#include "market/adjustment_math.h"

#include <gtest/gtest.h>

#include <limits>

#include "kit/screen/dates.h"
#include "market/cell_numbers.h"

namespace zeb {
namespace {

TEST(RoundToIncrementTest, NearestMultipleWithHalvesAwayFromZero) {
  struct Case { int32_t amount, increment, rounded; };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Halves are tested on both sides of zero: 250 to 500 leaves a remainder of 250, twice which
  // reaches the increment, so it goes up to 500, while 249 drops to 0. In the last row kMax would
  // round up to 2147484000, beyond 32 bits, and is clipped back to kMax; the smallest value is
  // clipped likewise.
  constexpr Case kCases[] = {
      {150, 100, 200}, {149, 100, 100}, {-150, 100, -200}, {-149, 100, -100},
      {250, 500, 500}, {249, 500, 0}, {-250, 500, -500}, {-251, 500, -500}, {-249, 500, 0},
      {4750, 500, 5000}, {4500, 500, 4500}, {6167, 100, 6200},
      {25, 50, 50}, {24, 50, 0}, {-25, 50, -50}, {-75, 50, -100},
      {500, 1000, 1000}, {499, 1000, 0}, {-500, 1000, -1000}, {1499, 1000, 1000},
      {1, 1, 1}, {-1, 1, -1}, {12345, 1, 12345},
      {7, 0, 7}, {-7, 0, -7}, {0, 100, 0}, {0, 0, 0},
      {150, -100, 200},
      {kMax, 1000, kMax}, {-kMax - 1, 1000, -kMax - 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.amount) + " to " + std::to_string(c.increment));
    EXPECT_EQ(RoundToIncrement(c.amount, c.increment), c.rounded);
  }
}

TEST(SaleDateToDayTest, ReadsTheTypedForms) {
  struct Case { const char* text; bool first_pair; int32_t day; };
  // A blank does not end the first number, so "Mar 89" is one piece that reads as 0, and a single
  // number is no date. "1/2/3/4/5" stops after four numbers, whose first pair is month 1 of year
  // 2, hence 1902. In the last row the 14 characters hold "05/98" and blanks, leaving one pair, so
  // the false flag has no effect.
  const Case kCases[] = {
      {"3/89", true, JulianDay(1989, 3, 1)},
      {"3/15/89", true, JulianDay(1989, 3, 15)},
      {"3-15-89", false, JulianDay(1989, 3, 15)},
      {"1/89 3/89", true, JulianDay(1989, 1, 1)},
      {"1/89 3/89", false, JulianDay(1989, 3, 1)},
      {"12,97", true, JulianDay(1997, 12, 1)},
      {" 4/2/98", true, JulianDay(1998, 4, 2)},
      {"3/15/1989", true, JulianDay(1989, 3, 15)},
      {"1989", true, 0},
      {"", true, 0},
      {"Mar 89", true, 0},
      {"1/2/3/4/5", true, JulianDay(1902, 1, 1)},  // four numbers at most
      {"05/98         12/97", false, JulianDay(1998, 5, 1)},  // only 14 characters looked at
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SaleDateToDay(c.text, c.first_pair), c.day);
  }
}

TEST(Exceeds10PercentTest, MoreThanATenthOfThePrice) {
  struct Case { const char* price; const char* adjustment; bool exceeds; };
  // Exactly a tenth counts as exceeding in either direction, while 9,999 of 100,000 is a ratio of
  // 0.09999 and stays below the limit.
  const Case kCases[] = {
      {"100,000", "+10,001", true}, {"100000", "9999", false}, {"100000", "10000", true},
      {"100000", "-10000", true},  {"100000", "-9,999", false},
      {"", "5000", false}, {"0", "5000", false}, {"-5", "5000", false},
      {"100000", "", false}, {"1", "0", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.price) + " / " + c.adjustment);
    EXPECT_EQ(Exceeds10Percent(c.price, c.adjustment), c.exceeds);
  }
}

TEST(CellNumbersTest, ReadCellsAsTyped) {
  struct Case { const char* text; int32_t whole; float real; int32_t first; };
  // LongValue and RealValue read from the start of the cell and keep a sign, while FirstNumber
  // looks further in and drops it: "Gar 1" gives 0 and 1, "-2,000" gives -2000 and 2000.
  const Case kCases[] = {
      {"$98,500.75", 98500, 98500.75f, 98500},
      {"-2,000", -2000, -2000.0f, 2000},
      {"+5000", 5000, 5000.0f, 5000},
      {"2 car att.", 2, 2.0f, 2},
      {"Gar 1", 0, 0.0f, 1},
      {"", 0, 0.0f, 0},
      {"/6", 0, 0.0f, 6},
      {"99999999999", std::numeric_limits<int32_t>::max(), 1e11f, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LongValue(c.text), c.whole);
    EXPECT_FLOAT_EQ(RealValue(c.text), c.real);
    EXPECT_EQ(FirstNumber(c.text), c.first);
  }
}

TEST(CellNumbersTest, WholeAmountsTruncateAndClip) {
  struct Case { double value; int32_t whole; };
  // Truncation goes toward zero, so -0.999 gives 0 and not -1. Infinity is clipped like other
  // large values, and NaN has a defined result, 0.
  const Case kCases[] = {
      {6167.78, 6167}, {-6167.78, -6167}, {0.999, 0}, {-0.999, 0},
      {1e20, std::numeric_limits<int32_t>::max()}, {-1e20, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TruncateToLong(c.value), c.whole);
  }
}

TEST(CellNumbersTest, AmountsTooWideForTheirCellAreAsterisks) {
  // The minus sign takes up width too: -999999 fills seven characters, and -1000000 needs eight.
  EXPECT_EQ(AmountText(9999999, 7), "9999999");
  EXPECT_EQ(AmountText(10000000, 7), "*******");
  EXPECT_EQ(AmountText(-999999, 7), "-999999");
  EXPECT_EQ(AmountText(-1000000, 7), "*******");
  EXPECT_EQ(AmountText(0, 1), "0");
}

}  // namespace
}  // namespace zeb
