// The print preview of the comment pages.
#include "market/print_preview.h"

#include <array>
#include <string>

#include "kit/screen/format_field.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "platform/console/console.h"

namespace zeb {
namespace {

// Draws the text in one of two views: from its first column, or with the 13 leading columns cut
// off so that the right part shows. Both drawing functions take the text view by value and use it
// up chunk by chunk, so each key press starts again from the whole text. The public function sets
// up the screen, loops on keys until Esc, and then restores what it saved.
constexpr int kFirstRow = 2, kHiddenColumns = 13;

// The last row is lines + 1 because the first is 2: with 3 lines, rows 2, 3 and 4 are cleared.
void ClearRows(int lines) {
  for (int row = kFirstRow; row <= lines + 1; ++row) ClearLine(row, settings().TitleAttr);
}

void ShowUnshifted(std::string_view text, int width, int indent, int lines) {
  Settings& s = settings();
  s.CursorOffset = 0;
  ClearRows(lines);
  // Lines wider than the screen show their first columns.
  PutText(kFirstRow, indent, s.FieldAttr,
          FormatField(NextTextChunk(text, width - indent), 80 - indent, kLeftText, ' '));
  for (int row = kFirstRow + 1; row <= lines + 1; ++row)
    PutText(row, 0, s.FieldAttr, FormatField(NextTextChunk(text, width), 80, kLeftText, ' '));
}

void ShowShifted(std::string_view text, int width, int indent, int lines) {
  Settings& s = settings();
  s.CursorOffset = 0;
  ClearRows(lines);
  for (int row = kFirstRow; row <= lines + 1; ++row) {
    // The inner field pads the text to width - indent, and the outer one pushes that block right,
    // which puts the indent in front. With width 93 and indent 5, 5 blanks precede 88 columns, and
    // dropping 13 leaves 80.
    std::string line = row == kFirstRow
                           ? FormatField(FormatField(NextTextChunk(text, width - indent),
                                                     width - indent, kLeftText, ' '),
                                         width, kRightText, ' ')
                           : FormatField(NextTextChunk(text, width), width, kLeftText, ' ');
    // substr throws when the line is shorter than 13, so the width must be at least that.
    PutText(row, 0, s.FieldAttr, line.substr(size_t(kHiddenColumns)));
  }
}

}  // namespace

void PrintPreview(std::string_view text, int width, int indent, int lines) {
  Settings& s = settings();
  // Both settings are read before anything changes them, because the drawing functions set the
  // cursor offset to 0.
  const uint8_t fill = s.FillChar;
  const int cursor = s.CursorOffset;
  s.FillChar = ' ';
  // Two bytes for each cell of rows 0-23. Row 24 is not saved, so it is cleared at the end.
  std::array<uint8_t, size_t(24) * 80 * 2> saved{};
  SaveRect(saved, 0, 0, 24, 80);
  ScrollRect(0, 0, 24, 79, s.TitleAttr, 0, false);
  PutText(24, 0, s.FieldAttr,
          FormatField("Use Left/Right Cursor Keys to Shift Screen.  Esc Return.", 80, kCentredText,
                      ' '));
  ShowUnshifted(text, width, indent, lines);
  SetCursor(26, 0);
  for (Key key = GetKey(); key != kEsc; key = GetKey()) {
    if (key == kLeft) ShowUnshifted(text, width, indent, lines);
    if (key == kRight) ShowShifted(text, width, indent, lines);
  }
  RestoreRect(saved, 0, 0, 24, 80);
  ClearLine(24, s.TitleAttr);
  s.CursorOffset = cursor;
  s.FillChar = fill;
}

}  // namespace zeb
