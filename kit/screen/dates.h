// The date forms the system keeps: the date text YYYYMMDD (empty, or all
// NUL bytes in a record, for no date; a day of 00 is a month and year
// without a day), the date record, the date number yyyymmdd for sorting and
// comparing, and the Julian day number for counting days.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb {

struct DateRecord {
  uint8_t day = 0;
  uint8_t month = 0;
  uint16_t year = 0;  // four digits
  friend bool operator==(const DateRecord&, const DateRecord&) = default;
};

// The Julian day number (Algorithm 199 of the Collected Algorithms of the
// ACM; 1 January 2000 gives 2451545). A year of 0 or less counts as 1.
int32_t JulianDay(int year, int month, int day);

// The date of a day number: the exact inverse of JulianDay.
DateRecord JulianToDate(int32_t day_number);

// JulianDay of the year (characters 1-4), month (5-6) and day (7-8) of a
// date text; a part that is not a number counts as 0.
int32_t DateTextToJulian(std::string_view date_text);

// The date number of a date text (19880315 for "19880315"), and `record`
// filled with its day, month and year.
int32_t DateTextToLong(std::string_view date_text, DateRecord& record);

// year * 10000 + month * 100 + day.
int32_t DateNumber(const DateRecord& date);

// Today's date text, month and day with a leading zero ("19900305").
std::string TodayDate();

// While one lives, TodayDate answers `today` instead of the system clock,
// so that tests decide what day it is.
class ScopedToday {
 public:
  explicit ScopedToday(DateRecord today);
  ~ScopedToday();
  ScopedToday(const ScopedToday&) = delete;
  ScopedToday& operator=(const ScopedToday&) = delete;

 private:
  const DateRecord* previous_;
  DateRecord today_;
};

}  // namespace zeb
