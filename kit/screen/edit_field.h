// Editing a typed value: the value becomes an edit text (numbers without
// separators, cents with a point, empty for 0), the text is edited with the
// line editor (or the date editor for the date types 4 and 40), and the
// text is turned back into the value, whatever key ended the edit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/screen/dates.h"
#include "kit/screen/format_field.h"
#include "platform/console/key_codes.h"

namespace zeb {

// Edits the value at (row, col) in `width` characters in `attr` and returns
// the ending key. Enter and Esc end the edit; so does every extended key
// except Shift-Tab, Ins and Ctrl-End, which move by words, switch insert
// mode and cut at the cursor and edit on. Tab moves to the next word and
// edits on. Auto-skip (0) and Backspace at the first position end the edit
// unless `stay_on_back`. A key that would edit on ends it when its scan
// code is in `exit_keys`.
//
// Texts of type 4 are date texts edited as MM/DD/YY; other texts are edited
// as they are. Integers take the leading number of the typed text, limited
// to their range; type 50 on an int32_t is cents ("12.5" stores 1250, "7"
// stores 7); floats take the typed real; a DateRecord is edited as a date.
Key EditField(std::string& text, int row, int col, int width, uint8_t attr, FieldType type,
              bool stay_on_back, std::string_view exit_keys);
Key EditField(int16_t& value, int row, int col, int width, uint8_t attr, FieldType type,
              bool stay_on_back, std::string_view exit_keys);
Key EditField(int32_t& value, int row, int col, int width, uint8_t attr, FieldType type,
              bool stay_on_back, std::string_view exit_keys);
Key EditField(float& value, int row, int col, int width, uint8_t attr, FieldType type,
              bool stay_on_back, std::string_view exit_keys);
Key EditField(DateRecord& value, int row, int col, int width, uint8_t attr, FieldType type,
              bool stay_on_back, std::string_view exit_keys);

// The cents of a typed amount: two places after a point ("12.5" gives
// 1250, "1,234.56" 123456), the digits themselves without one ("7" gives 7).
int32_t CentsFromText(std::string_view text);

}  // namespace zeb
