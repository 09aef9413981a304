/*
 * Checks the date conversions against known days, against each other and against the calendar's
 * own rules. Day numbers are tested by the differences they give across month and year ends, then
 * turned back into dates over two full 400-year leap cycles less two months. The text forms and
 * today's date follow, the latter both with a fixed day and with the system clock.
 */
#include "kit/screen/dates.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

TEST(DatesTest, DayNumbersCountDaysAcrossMonthAndYearEnds) {
  // January counts as month 10 of 1999, so the terms are 693960 + 36159 + 306 + 1 + 1721119 =
  // 2451545.
  EXPECT_EQ(JulianDay(2000, 1, 1), 2451545);
  EXPECT_EQ(JulianDay(1988, 3, 1) - JulianDay(1988, 2, 28), 2);  // 29 February 1988
  EXPECT_EQ(JulianDay(1988, 3, 1) - JulianDay(1988, 2, 29), 1);
  EXPECT_EQ(JulianDay(1989, 1, 1) - JulianDay(1988, 12, 31), 1);
  EXPECT_EQ(JulianDay(1900, 3, 1) - JulianDay(1900, 2, 28), 1);  // 1900 is no leap year
  EXPECT_EQ(JulianDay(0, 1, 1), JulianDay(1, 1, 1));
}

TEST(DatesTest, JulianToDateIsTheExactInverse) {
  EXPECT_EQ(JulianToDate(2451545), (DateRecord{1, 1, 2000}));
  EXPECT_EQ(JulianToDate(JulianDay(1988, 2, 29)), (DateRecord{29, 2, 1988}));
  // Every day from 1 March 1600 to the end of 2399, and each date's successor.
  const int32_t first = JulianDay(1600, 3, 1), last = JulianDay(2399, 12, 31);
  // The day before the first is 29 February 1600, so the successor check already has a leap day to
  // start from.
  DateRecord previous = JulianToDate(first - 1);
  for (int32_t day = first; day <= last; ++day) {
    const DateRecord date = JulianToDate(day);
    // ASSERT stops at the first wrong day; EXPECT could report nearly 300,000 of them.
    ASSERT_EQ(JulianDay(date.year, date.month, date.day), day) << day;
    ASSERT_TRUE(date.day == previous.day + 1 || (date.day == 1 && previous.day >= 28)) << day;
    previous = date;
  }
}

TEST(DatesTest, DateTextForms) {
  DateRecord record;
  EXPECT_EQ(DateTextToLong("19880315", record), 19880315);
  EXPECT_EQ(record, (DateRecord{15, 3, 1988}));
  // Missing parts count as 0, and they overwrite the date left in `record` by the call above.
  EXPECT_EQ(DateTextToLong("", record), 0);
  EXPECT_EQ(record, (DateRecord{}));
  EXPECT_EQ(DateTextToJulian("20000101"), 2451545);
  EXPECT_EQ(DateTextToJulian("19880301") - DateTextToJulian("19880228"), 2);
  EXPECT_EQ(DateNumber(DateRecord{3, 2, 1988}), 19880203);
}

TEST(DatesTest, TodayComesFromTheClockSeam) {
  {
    ScopedToday fixed(DateRecord{5, 3, 1990});
    EXPECT_EQ(TodayDate(), "19900305");
  }
  // The fixed day ended with the block above, so TodayDate reads the system clock again.
  DateRecord real;
  DateTextToLong(TodayDate(), real);  // the system clock: any real day
  EXPECT_EQ(TodayDate().size(), 8u);
  EXPECT_GE(real.month, 1);
  EXPECT_LE(real.month, 12);
  EXPECT_GE(real.day, 1);
  EXPECT_LE(real.day, 31);
}

}  // namespace
}  // namespace zeb
