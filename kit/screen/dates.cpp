// Day numbers and the conversions between the date forms.
#include "kit/screen/dates.h"

#include <cstdio>
#include <ctime>

namespace zeb {
namespace {

const DateRecord* fixed_today = nullptr;

// The number in `length` characters of `text` from `start` (from 0); the
// digits up to the first other character, 0 when there are none.
int PartNumber(std::string_view text, size_t start, size_t length) {
  int value = 0;
  for (size_t i = start; i < start + length && i < text.size(); ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
  }
  return value;
}

DateRecord SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateRecord{uint8_t(local.tm_mday), uint8_t(local.tm_mon + 1),
                    uint16_t(local.tm_year + 1900)};
}

}  // namespace

int32_t JulianDay(int year, int month, int day) {
  // 64-bit steps keep a wild argument from overflowing; in the range of
  // real dates the results are those of the 32-bit algorithm.
  if (year <= 0) year = 1;
  int64_t m, y;
  if (month > 2) {
    m = month - 3;
    y = year;
  } else {
    m = month + 9;
    y = year - 1;
  }
  const int64_t k = y / 100;
  const int64_t ya = y - 100 * k;
  return int32_t(146097 * k / 4 + 1461 * ya / 4 + (153 * m + 2) / 5 + day + 1721119);
}

DateRecord JulianToDate(int32_t day_number) {
  int64_t j = int64_t(day_number) - 1721119;
  int64_t y = (4 * j - 1) / 146097;
  j = 4 * j - 1 - 146097 * y;
  int64_t d = j / 4;
  j = (4 * d + 3) / 1461;
  d = 4 * d + 3 - 1461 * j;
  d = (d + 4) / 4;
  int64_t m = (5 * d - 3) / 153;
  d = 5 * d - 3 - 153 * m;
  d = (d + 5) / 5;
  y = 100 * y + j;
  if (m < 10) {
    m += 3;
  } else {
    m -= 9;
    ++y;
  }
  return DateRecord{uint8_t(d), uint8_t(m), uint16_t(y)};
}

int32_t DateTextToJulian(std::string_view date_text) {
  return JulianDay(PartNumber(date_text, 0, 4), PartNumber(date_text, 4, 2),
                   PartNumber(date_text, 6, 2));
}

int32_t DateTextToLong(std::string_view date_text, DateRecord& record) {
  record.year = uint16_t(PartNumber(date_text, 0, 4));
  record.month = uint8_t(PartNumber(date_text, 4, 2));
  record.day = uint8_t(PartNumber(date_text, 6, 2));
  return DateNumber(record);
}

int32_t DateNumber(const DateRecord& date) {
  return int32_t(date.year) * 10000 + date.month * 100 + date.day;
}

std::string TodayDate() {
  const DateRecord today = fixed_today ? *fixed_today : SystemToday();
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", unsigned(today.year) % 10000,
                unsigned(today.month) % 100, unsigned(today.day) % 100);
  return text;
}

ScopedToday::ScopedToday(DateRecord today) : previous_(fixed_today), today_(today) {
  fixed_today = &today_;
}

ScopedToday::~ScopedToday() { fixed_today = previous_; }

}  // namespace zeb
