// The line editor all typing goes through, and the free-text editor on top
// of it. EditLine edits a text in place on the screen and returns the key
// that ended the edit; the shared flags of settings.h carry the cursor
// (`CursorOffset`) and whether anything changed (`EditChanged`,
// `RecordChanged`) between the editors and the screens.
//
// A field wider than the room left on its row wraps: the position of index
// i is column col + i, less one row width (`RightMargin` - `LeftMargin` + 1)
// per row down, so continuation rows start at `LeftMargin`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/key_codes.h"

namespace zeb {

// Edits `text` (at most `width` characters; a longer one is cut) at (row,
// col) in `attr`, the cursor starting at `CursorOffset`. Returns the ending
// key: Enter, Esc, Tab, Backspace at the first position (8), an extended
// key, Ins (5200h, after toggling `InsertMode`), or 0 when typing the last
// position ended it (auto-skip, `KeepAtFieldEnd` off). Leaves the cursor
// index in `CursorOffset`; sets `EditChanged` on every change and
// `RecordChanged` at the end when `EditChanged` is set.
Key EditLine(std::string& text, int row, int col, int width, uint8_t attr);

// EditLine that says "Field full" (ShowFieldFull) when a typed key pushes
// the last character of a full text out (insert mode) or takes the place
// of the last one where the cursor stays (`KeepAtFieldEnd`).
Key EditLineNoticingFull(std::string& text, int row, int col, int width, uint8_t attr);

// "Field full" on row 24, for a key or a pasted text the field had no room
// for; the row's own text comes back at the next key a line edit reads.
void ShowFieldFull();

// Shows `text` at (row, col) in `attr` without editing: filled to `width`
// with `FillChar`; a field that wraps shows the text and blanks instead.
void ShowField(std::string_view text, int row, int col, int width, uint8_t attr);

// Free text: EditLine with `KeepAtFieldEnd` set to `keep_at_end` for the
// call. Tab and Shift-Tab move the cursor by words, Ctrl-End cuts the text
// at the cursor; all three edit on. Ends on Enter, Esc, on Backspace in the
// first position or auto-skip when `keep_at_end` is false, and on an
// extended key whose scan code is in `exit_keys` ("HPKM": the arrows).
Key EditText(std::string& text, int row, int col, int width, uint8_t attr, bool keep_at_end,
             std::string_view exit_keys);

// Word moves of the editors on `text` from cursor index `at`.
// The start of the next word, past one blank (EditText's Tab).
int NextWordStart(std::string_view text, int at);
// The start of the word before `at` (Shift-Tab).
int PreviousWordStart(std::string_view text, int at);

// Ctrl-End: cuts `text` at `CursorOffset` and marks the edit and the record
// changed.
void CutAtCursor(std::string& text);

}  // namespace zeb
