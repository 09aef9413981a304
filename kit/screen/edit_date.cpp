// MM/DD/YY editing of a date text, one part at a time.
#include "kit/screen/edit_date.h"

#include <algorithm>
#include <array>

#include "kit/screen/dates.h"
#include "kit/screen/field_editor.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

struct PartRange {
  int low, high;
};
// Screen order: month, day, year.
constexpr std::array<PartRange, 3> kRanges = {{{1, 12}, {0, 31}, {0, 99}}};
constexpr int kYear = 2;

// The century for a typed two-digit year: a sliding window ending 20 years
// after today, so a year typed today is never read as a century ago.
std::string CenturyFor(const std::string& year) {
  DateRecord today;
  DateTextToLong(TodayDate(), today);
  // Counting down from the century after today's lets the window cross a century's end. In 2025,
  // "88" starts as 2188 and drops past 2088 to 1988, the first value not above 2045; in 2085, "05"
  // starts as 2205 and stops at 2105.
  int full = (today.year / 100 + 1) * 100 + int(LeadingNumber(year));
  while (full > today.year + 20) full -= 100;
  const int century = full / 100;
  return {char('0' + century / 10 % 10), char('0' + century % 10)};
}

}  // namespace

bool CheckDatePart(std::string& part, int low, int high) {
  // Reading stops at the first character that is not a digit, so "7x" counts as 7.
  const int64_t value = LeadingNumber(part.substr(0, part.find_first_not_of("0123456789")));
  if (value < low || value > high) {
    part.clear();
    return false;
  }
  if (value < 10) part = {'0', char('0' + value)};
  return true;
}

Key EditDate(std::string& date, int row, int col, uint8_t attr) {
  const bool saved_keep = settings().KeepAtFieldEnd;
  settings().KeepAtFieldEnd = false;
  std::string text(UpToNul(date));
  std::array<std::string, 3> parts;
  if (text.size() > 2) {
    parts = {SubText(text, 5, 2), SubText(text, 7, 2), SubText(text, 3, 2)};
  } else {
    text = "19";
  }
  const std::string typed_year_before = parts[kYear];
  ShowField(text.size() > 2 ? parts[0] + "/" + parts[1] + "/" + parts[2] : "  /  /  ", row, col,
            8, attr);

  Key key = 0;
  int cursor = 0;
  for (int part = 0; part >= 0 && part < 3;) {
    settings().CursorOffset = cursor;
    cursor = 0;
    key = EditLine(parts[part], row, col + 3 * part, 2, attr);
    // A date typed with its slashes ("3/31/98", "03/31/98"): a slash after
    // digits ends the part, a slash before them is the one already shown.
    if (const size_t slash = parts[part].find('/'); slash != std::string::npos) {
      std::string& p = parts[part];
      if (slash == 0) {
        p.erase(std::remove(p.begin(), p.end(), '/'), p.end());
        cursor = int(p.size());
        ShowField(p, row, col + 3 * part, 2, attr);
        if (key == 0) continue;
      } else {
        p.resize(slash);
        if (key != kBackspace && key != kLeft) key = 0;
      }
    }
    if (!parts[part].empty()) {
      if (!CheckDatePart(parts[part], kRanges[part].low, kRanges[part].high)) continue;
      ShowField(parts[part], row, col + 3 * part, 2, attr);
    }
    if (key == 0 || key == kRight) {
      ++part;
    } else if (key == kBackspace || key == kLeft) {
      --part;
    } else {
      break;
    }
  }

  if (parts[0].empty() || parts[1].empty() || parts[kYear].empty()) {
    date.clear();
  } else {
    const std::string century =
        parts[kYear] != typed_year_before ? CenturyFor(parts[kYear]) : text.substr(0, 2);
    date = century + parts[kYear] + parts[0] + parts[1];
  }
  settings().KeepAtFieldEnd = saved_keep;
  return key;
}

}  // namespace zeb
