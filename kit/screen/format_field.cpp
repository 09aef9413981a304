// Display texts of typed values: justification, the number layout and the
// date forms.
#include "kit/screen/format_field.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

// Indexed by month - 1, so callers must have checked the month for 1 to 12 first.
constexpr std::string_view kMonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// An empty text does not count as digits, although all_of alone would accept it.
bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A negative width is raised to 0 first, since its conversion to size_t would give a huge length.
std::string Fill(int width, char fill) { return std::string(size_t(std::max(width, 0)), fill); }

std::string LeftJustify(std::string_view text, int width, char fill) {
  if (width <= 0) return {};
  std::string out(text.substr(0, size_t(width)));
  out.resize(size_t(width), fill);
  return out;
}

// A text that is too long keeps its leftmost characters here as well: 12345 in width 3 gives 123.
std::string RightJustify(std::string_view text, int width, char fill) {
  if (width <= 0) return {};
  if (text.size() >= size_t(width)) return std::string(text.substr(0, size_t(width)));
  return Fill(width - int(text.size()), fill) + std::string(text);
}

std::string Centre(std::string_view text, int width, char fill) {
  if (width <= 0) return {};
  if (text.size() >= size_t(width)) return std::string(text.substr(0, size_t(width)));
  const int free = width - int(text.size());
  // The left side gets the larger half: ab in width 5 leaves 3 free, 2 before the text and 1 after
  // it.
  return Fill(free - free / 2, fill) + std::string(text) + Fill(free / 2, fill);
}

// Commas between the groups of three integer digits of a text of digits and
// points: the integer digits are those before the first point.
std::string WithSeparators(std::string_view digits) {
  // Without a point, find gives npos, and min turns that into the full length, so the whole text
  // counts as integer digits.
  const size_t point = std::min(digits.find('.'), digits.size());
  std::string out;
  for (size_t i = 0; i < point; ++i) {
    // A comma goes in where the digits still to come before the point are a multiple of three. In
    // 1234567 that is at i = 1 with 6 left and at i = 4 with 3 left, giving 1,234,567. The test
    // for i > 0 prevents a leading comma.
    if (i > 0 && (point - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out += digits.substr(point);
  return out;
}

// The sign is taken off first, the rest is grouped and right-justified without it, and the sign is
// then written over one character of the result. The sign therefore never lengthens the text
// beyond the width.
std::string NumberLayout(std::string_view number, int width, char fill) {
  char sign = 0;
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
    sign = number[0];
    number.remove_prefix(1);
  }
  std::string shown(number);
  const bool digits_and_points = std::all_of(number.begin(), number.end(), [](char ch) {
    return (ch >= '0' && ch <= '9') || ch == '.';
  });
  if (number.size() > 3 && digits_and_points && settings().ThousandsSeparators) {
    std::string grouped = WithSeparators(number);
    // The sign's place is counted along with the commas. For -123456 the grouped digits take 7
    // characters and the sign 1, so width 8 gets the commas and width 7 keeps the plain digits.
    if (int(grouped.size()) + (sign ? 1 : 0) <= width) shown = std::move(grouped);
  }
  std::string out = RightJustify(shown, width, fill);
  if (!sign || out.empty()) return out;
  // For -25 in width 6 the digits start at index 4, so the sign goes to index 3, or to index 0
  // with SignAtLeft. The min keeps the subtraction from wrapping when the number was cut to the
  // width.
  const size_t first_digit = out.size() - std::min(shown.size(), out.size());
  // A number that fills the field leaves no fill character for the sign.
  const size_t at = settings().SignAtLeft || first_digit == 0 ? 0 : first_digit - 1;
  out[at] = sign;
  return out;
}

// MM/DD/YY of a date text; MM/YY and three blanks without a day.
std::string DateLayout(std::string_view text, char fill) {
  // The substr calls below need all eight characters. A shorter text, including an empty one,
  // shows fill characters between the slashes.
  if (text.size() < 8) {
    const std::string part(2, fill);
    return part + "/" + part + "/" + part;
  }
  const std::string_view year = text.substr(2, 2), month = text.substr(4, 2),
                         day = text.substr(6, 2);
  if (day == "00") return std::string(month) + "/" + std::string(year) + "   ";
  return std::string(month) + "/" + std::string(day) + "/" + std::string(year);
}

std::string LongDate(std::string_view text, int width, char fill) {
  DateRecord date;
  DateTextToLong(text, date);
  // Must come before the table lookup, which would read outside kMonthNames for month 0 or 13. A
  // date without a day or year is shown as fill too.
  if (date.month < 1 || date.month > 12 || date.day == 0 || date.year == 0)
    return Fill(width, fill);
  const std::string shown = std::string(kMonthNames[date.month - 1]) + " " +
                            std::to_string(date.day) + ", " + std::to_string(date.year);
  return LeftJustify(shown, width, fill);
}

}  // namespace

std::string FormatField(std::string_view text, int width, FieldType type, char fill) {
  // Texts may come from fixed-size records, so what follows the first NUL is dropped before
  // anything is measured or justified.
  text = UpToNul(text);
  switch (type) {
    case kTrimmedText: {
      const std::string trimmed = Trim(text);
      return IsDigits(trimmed) ? RightJustify(trimmed, width, fill)
                               : LeftJustify(trimmed, width, fill);
    }
    case kRightText: return RightJustify(text, width, fill);
    case kCentredText: return Centre(text, width, fill);
    case kDateText: return DateLayout(text, fill);
    case kNumberText: return NumberLayout(text, width, fill);
    case kLeftNumberText: {
      const std::string laid_out = NumberLayout(text, width, fill);
      // Skips the padding that NumberLayout put on the left. With SignAtLeft the sign itself comes
      // first, so the gap between sign and digits stays: -25 in width 6 remains -___25 with an
      // underscore as fill.
      const size_t first = laid_out.find_first_not_of(fill);
      return LeftJustify(first == std::string::npos ? "" : laid_out.substr(first), width, fill);
    }
    case kLongDateText: return LongDate(text, width, fill);
    default: return LeftJustify(text, width, fill);
  }
}

std::string FormatField(int16_t value, int width, FieldType type, char fill) {
  // Zero is caught before the type is looked at, so both layouts leave the field without a digit.
  if (value == 0) return Fill(width, fill);
  if (type == kNumber16) return NumberLayout(std::to_string(value), width, fill);
  return RightJustify(std::to_string(value), width, fill);
}

std::string FormatField(int32_t value, int width, FieldType type, char fill) {
  if (value == 0) return Fill(width, fill);
  if (type == kCents) return NumberLayout(CentsText(value), width, fill);
  if (type == kNumber32) return NumberLayout(std::to_string(value), width, fill);
  return RightJustify(std::to_string(value), width, fill);
}

std::string FormatField(float value, int width, FieldType type, char fill) {
  if (value == 0.0f) return Fill(width, fill);
  // The offset from kRealNumber0 is the number of decimals, so these codes must stay consecutive.
  // kRealNumber2 asks RealText for 3 places and drops one: 1234.567 becomes 1234.56.
  if (type >= kRealNumber0 && type <= kRealNumber3) {
    // One place more than shown, then cut: the last place is never rounded.
    std::string text = RealText(value, type - kRealNumber0 + 1);
    text.pop_back();
    // With kRealNumber0 the cut leaves a bare point, as in 3.9 to 3., which is removed here.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return NumberLayout(text, width, fill);
  }
  // A type outside 120 to 123 is shown without decimals.
  const int decimals = type >= kReal0 && type <= kReal3 ? type - kReal0 : 0;
  return RightJustify(RealText(value, decimals), width, fill);
}

// The width is ignored because DateLayout has a fixed length. A date number with fewer than eight
// digits shows as an empty date.
std::string FormatField(const DateRecord& value, int, FieldType, char fill) {
  return DateLayout(std::to_string(DateNumber(value)), fill);
}

std::string CentsText(int32_t cents) {
  // Widened to 64 bits before abs, because the lowest int32_t has no positive counterpart in 32
  // bits.
  const int64_t amount = std::abs(int64_t(cents));
  const std::string whole = amount >= 100 ? std::to_string(amount / 100) : "";
  const int64_t part = amount % 100;
  // The sign is taken from cents, as amount has lost it. The two digits are written singly so that
  // a part below 10 keeps its zero: 5 gives .05.
  return (cents < 0 ? "-" : "") + whole + "." + char('0' + part / 10) + char('0' + part % 10);
}

std::string RealText(float value, int decimals) {
  char text[80];
  // to_chars ignores the locale and writes no terminating NUL, hence the result is built up to
  // result.ptr. The largest float has 39 integer digits, so with sign, point and 9 decimals it
  // needs 50 of the 80 characters.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                    std::clamp(decimals, 0, 9));
  if (result.ec != std::errc()) return "0";
  return std::string(text, result.ptr);
}

}  // namespace zeb
