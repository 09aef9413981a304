// The edit loop shared by all value kinds, and the conversions around it.
#include "kit/screen/edit_field.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "kit/screen/edit_date.h"
#include "kit/screen/field_editor.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

// Tab of the field editor: past the word and all the blanks after it, but
// never past the last position of the field.
int NextWordAfterBlanks(std::string_view text, int at, int width) {
  // A cursor before the text counts as 0 and one beyond it as the end, so the scans below stay
  // inside the text.
  size_t i = std::min(size_t(std::max(at, 0)), text.size());
  while (i < text.size() && text[i] != ' ') ++i;
  while (i < text.size() && text[i] == ' ') ++i;
  // Text that fills the field would give an index one past its last cell; "abc" in a width of 3
  // gives 2, not 3.
  return std::min(int(i), std::max(width - 1, 0));
}

// Runs the editor again after each key that edits on. The rounds are joined by `CursorOffset`:
// EditLine leaves its cursor there and starts the next round from it, so setting it here moves the
// cursor. EditDate sets it to 0 for each part instead.
Key EditLoop(std::string& text, int row, int col, int width, uint8_t attr, bool date,
             bool stay_on_back, std::string_view exit_keys) {
  for (;;) {
    const Key key = date ? EditDate(text, row, col, attr) : EditLine(text, row, col, width, attr);
    bool edit_on = true;
    switch (key) {
      case kEnter:
      case kEsc: return key;
      case 0:
      case kBackspace: edit_on = stay_on_back; break;
      case kTab:
        settings().CursorOffset = NextWordAfterBlanks(text, settings().CursorOffset, width);
        break;
      case kShiftTab:
        settings().CursorOffset = PreviousWordStart(text, settings().CursorOffset);
        break;
      // EditLine has already toggled `InsertMode` before returning this key.
      case kIns: break;
      case kCtrlEnd: CutAtCursor(text); break;
      default: return key;
    }
    if (!edit_on) return key;
    // Checked after the switch, so Shift-Tab has moved the cursor and Ctrl-End has cut the text
    // even when the key then ends the edit. Keys of the default case have returned before this.
    if (IsExtended(key) && exit_keys.find(char(ScanCode(key))) != std::string_view::npos)
      return key;
  }
}

template <typename Int>
Int IntegerFromText(std::string_view text) {
  // The value is limited while still 64 bits wide; narrowing first would wrap it. For an int16_t,
  // 99999 becomes 32767.
  const int64_t value = LeadingNumber(NumericText(text));
  return Int(std::clamp<int64_t>(value, std::numeric_limits<Int>::min(),
                                 std::numeric_limits<Int>::max()));
}

float RealFromText(std::string_view text) {
  std::string number = NumericText(text);
  // std::from_chars takes a minus sign but refuses a leading plus, which would turn "+2." into 0.
  if (!number.empty() && number[0] == '+') number.erase(0, 1);
  float value = 0.0f;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  return result.ec == std::errc() ? value : 0.0f;
}

std::string NumberOrEmpty(int64_t value) { return value ? std::to_string(value) : ""; }

}  // namespace

int32_t CentsFromText(std::string_view text) {
  // Works on the text and not on a float, so no rounding enters. "12.5" has the places "5", padded
  // to "50" and joined to "12" as "1250". Places after the second are dropped, not rounded:
  // "1.999" gives 199. A sign before the point survives the join, so "-.05" becomes "-05", or -5.
  std::string number = NumericText(text);
  const size_t point = number.find('.');
  if (point != std::string::npos) {
    std::string places = number.substr(point + 1, 2);
    places.resize(2, '0');
    for (char& ch : places)
      if (ch < '0' || ch > '9') ch = '0';
    number = number.substr(0, point) + places;
  }
  return IntegerFromText<int32_t>(number);
}

Key EditField(std::string& text, int row, int col, int width, uint8_t attr, FieldType type,
              bool stay_on_back, std::string_view exit_keys) {
  return EditLoop(text, row, col, width, attr, type == kDateText, stay_on_back, exit_keys);
}

Key EditField(int16_t& value, int row, int col, int width, uint8_t attr, FieldType,
              bool stay_on_back, std::string_view exit_keys) {
  std::string text = NumberOrEmpty(value);
  const Key key = EditLoop(text, row, col, width, attr, false, stay_on_back, exit_keys);
  value = IntegerFromText<int16_t>(text);
  return key;
}

Key EditField(int32_t& value, int row, int col, int width, uint8_t attr, FieldType type,
              bool stay_on_back, std::string_view exit_keys) {
  const bool cents = type == kCents;
  // The reading back below must follow the same `cents` flag, as the point in "123.45" has a
  // meaning only to CentsFromText.
  std::string text = value == 0 ? "" : cents ? CentsText(value) : std::to_string(value);
  const Key key = EditLoop(text, row, col, width, attr, false, stay_on_back, exit_keys);
  value = cents ? CentsFromText(text) : IntegerFromText<int32_t>(text);
  return key;
}

Key EditField(float& value, int row, int col, int width, uint8_t attr, FieldType type,
              bool stay_on_back, std::string_view exit_keys) {
  // Each run of four types must stay consecutive, since the distance from its first type is the
  // number of decimals. Types outside both runs edit without decimals. The value is read back from
  // this text, so it returns with the decimals shown.
  int decimals = 0;
  if (type >= kReal0 && type <= kReal3) decimals = type - kReal0;
  if (type >= kRealNumber0 && type <= kRealNumber3) decimals = type - kRealNumber0;
  std::string text = value == 0.0f ? "" : RealText(value, decimals);
  const Key key = EditLoop(text, row, col, width, attr, false, stay_on_back, exit_keys);
  value = RealFromText(text);
  return key;
}

Key EditField(DateRecord& value, int row, int col, int width, uint8_t attr, FieldType,
              bool stay_on_back, std::string_view exit_keys) {
  // A number of one or two digits, such as 0, is too short to be a date for EditDate, which then
  // starts with blank parts.
  std::string text = std::to_string(DateNumber(value));
  const Key key = EditLoop(text, row, col, width, attr, true, stay_on_back, exit_keys);
  DateTextToLong(text, value);
  return key;
}

}  // namespace zeb
