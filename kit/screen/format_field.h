// Field types and their display formats. Every value a screen shows or
// edits carries a FieldType: how it is stored (a text, a 16- or 32-bit
// integer, an amount in cents, a real, a date) and how it looks (justified,
// with thousands separators, as a date). FormatField turns a value into its
// display text; the number layout follows the `ThousandsSeparators` and
// `SignAtLeft` settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/screen/dates.h"

namespace zeb {

// The codes are those of the field tables and stored setups; a code not
// named here shows a text as kLeftText.
enum FieldType : uint8_t {
  kTrimmedText = 0,     // trimmed; right-justified when digits only, else left
  kLeftText = 1,        // left-justified, filled on the right
  kRightText = 2,       // right-justified, filled on the left
  kCentredText = 3,     // centred, the odd fill character on the left
  kDateText = 4,        // date text YYYYMMDD shown MM/DD/YY
  kNumberText = 5,      // text of a number, number layout
  kLeftNumberText = 6,  // number layout, then left-justified
  kInteger16 = 22,      // int16_t, right-justified
  kInteger32 = 24,      // int32_t, right-justified
  kDateRecord = 40,     // DateRecord shown MM/DD/YY
  kLongDateText = 41,   // date text shown "February 3, 1988"
  kCents = 50,          // int32_t cents, number layout with two decimals
  kNumber16 = 52,       // int16_t, number layout
  kNumber32 = 54,       // int32_t, number layout
  kReal0 = 120,         // float with 0-3 decimals (kReal0 + n), right-justified
  kReal1 = 121,
  kReal2 = 122,
  kReal3 = 123,
  kRealNumber0 = 150,   // float, 0-3 decimals cut (not rounded), number layout
  kRealNumber1 = 151,
  kRealNumber2 = 152,
  kRealNumber3 = 153,
};

// The display text of a value of type `type` in `width` characters, padded
// with `fill`. The justifying types give exactly `width` characters (a
// longer value is cut on the right); the date types 4 and 40 always give 8.
// A numeric value of 0 shows as fill characters only.
//
// Texts serve the text types 0-6, 41 and unnamed codes (a numeric code on a
// text shows it as kLeftText); the integers serve 22/52 (int16_t) and
// 24/50/54 (int32_t); float 120-123 and 150-153; DateRecord type 40.
std::string FormatField(std::string_view text, int width, FieldType type, char fill);
std::string FormatField(int16_t value, int width, FieldType type, char fill);
std::string FormatField(int32_t value, int width, FieldType type, char fill);
std::string FormatField(float value, int width, FieldType type, char fill);
std::string FormatField(const DateRecord& value, int width, FieldType type, char fill);

// An amount in cents as a number text with a point before the last two
// digits: 5 gives ".05", 12345 gives "123.45", -5 gives "-.05".
std::string CentsText(int32_t cents);

// A real with `decimals` (0-9) places, "%.*f" in the C locale.
std::string RealText(float value, int decimals);

}  // namespace zeb
