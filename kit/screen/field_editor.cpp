// The line editor: one handler per key on a text that is redrawn in place.
#include "kit/screen/field_editor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "kit/screen/keyboard.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"

namespace zeb {
namespace {

// Edits a text in place on the screen, key by key, and returns the key that ended the edit.
// EditLine and EditLineNoticingFull each make one LineEditor run, while EditText repeats EditLine
// and does the word moves and the cut between runs. The runs are joined through the settings:
// CursorOffset goes in as the starting position and comes back as the last one, and EditChanged
// and RecordChanged note that something was altered. A field that passes the right margin goes on
// in the rows below, so drawing and cursor both find their cells through CellOf.
struct Cell {
  int row, col;
};

// At least 1 even with crossed margins, since CellOf divides by it.
int RowWidth() { return std::max(1, settings().RightMargin - settings().LeftMargin + 1); }

// The screen cell of index i of a field that starts at (row, col).
Cell CellOf(int row, int col, int i) {
  Cell cell{row, col + i};
  const int right = settings().RightMargin;
  if (cell.col > right) {
    // Rounds up, so the first column past the margin already counts as one row down. With margins
    // 0 and 79, a field at column 70 has index 15 at column 85: (85 - 79 + 79) / 80 = 1 row down,
    // column 5.
    const int rows_down = (cell.col - right + RowWidth() - 1) / RowWidth();
    cell.col -= rows_down * RowWidth();
    cell.row += rows_down;
  }
  return cell;
}

void PutChar(Cell cell, uint8_t attr, char ch) { PutTextN(cell.row, cell.col, attr, {&ch, 1}, 1); }

constexpr int kNoticeRow = 24;

// Row 24 as it was under a "Field full" notice, while the notice stands.
std::optional<std::array<uint8_t, 80 * 2>>& RowUnderNotice() {
  static std::optional<std::array<uint8_t, 80 * 2>> row;
  return row;
}

void TakeDownFieldFull() {
  if (!RowUnderNotice()) return;
  RestoreRect(*RowUnderNotice(), kNoticeRow, 0, 1, 80);
  // Emptying it marks the notice as gone, so the next notice saves row 24 afresh.
  RowUnderNotice().reset();
}

class LineEditor {
 public:
  LineEditor(std::string& text, int row, int col, int width, uint8_t attr, bool notice_full)
      : text_(text), row_(row), col_(col), width_(width), last_(width - 1), attr_(attr),
        keep_at_end_(settings().KeepAtFieldEnd), notice_full_(notice_full) {
    // From here on the text is never longer than the field; Type keeps it so.
    text_.resize(std::min(UpToNul(text_).size(), size_t(width_)));
    // The cursor may stand just after the text but not outside the field: in a width of 8, an
    // offset of 10 becomes 3 for "ABC" and 7 for a full text.
    pos_ = std::clamp(settings().CursorOffset, 0, std::min(Length(), last_));
  }

  Key Run() {
    Show();
    std::optional<Key> end;
    while (!end) {
      const Cell cursor = CellOf(row_, col_, pos_);
      SetCursor(cursor.row, cursor.col);
      const Key key = GetKey();
      // The notice thus stands until the next key, whichever it is.
      TakeDownFieldFull();
      end = Handle(key);
    }
    // EditChanged is set but not cleared in these functions, so a true left from an earlier edit
    // counts here too.
    if (settings().EditChanged) settings().RecordChanged = true;
    settings().CursorOffset = pos_;
    return *end;
  }

 private:
  // Each handler answers the key that ends the edit, or nothing to go on.
  std::optional<Key> Handle(Key key) {
    if (key >= 0x20 && key <= 0xFF) return Type(char(key));
    switch (key) {
      case kBackspace: return Backspace();
      case kDel: return Delete();
      // The cursor keys move while there is somewhere to go in the field and end the edit at its
      // border, which lets the caller go on to another field.
      case kLeft: return pos_ == 0 ? End(key) : Move(pos_ - 1);
      case kRight: return pos_ == Length() || pos_ == last_ ? End(key) : Move(pos_ + 1);
      case kHome: return pos_ == 0 ? End(key) : Move(0);
      case kEnd: return pos_ == last_ || pos_ == Length() ? End(key) : Move(std::min(Length(), last_));
      case kUp: return pos_ > RowWidth() - 1 ? Move(pos_ - RowWidth()) : End(key);
      case kDown: return Reachable(pos_ + RowWidth()) ? Move(pos_ + RowWidth()) : End(key);
      // Enter goes to the next screen row of a wrapped field while the text reaches that far, and
      // otherwise ends the edit.
      case kEnter: return Reachable(NextRowStart()) ? Move(NextRowStart()) : End(key);
      // Ends this run after switching; EditText starts another at the same cursor unless the key
      // is in its exit_keys.
      case kIns: settings().InsertMode = !settings().InsertMode; return key;
      case kTab:
      case kEsc: return key;
      default: return IsExtended(key) ? End(key) : std::nullopt;  // other control keys
    }
  }

  std::optional<Key> Type(char ch) {
    settings().EditChanged = true;
    // Full: a key that pushes the last character out, or that takes the
    // place of the last one where the cursor stays.
    const bool full = Length() == width_ && (settings().InsertMode || (pos_ == last_ && keep_at_end_));
    // In a full field of 5, X typed at index 1 of "ABCDE" gives "AXBCDE", cut to "AXBCD".
    if (settings().InsertMode) {
      text_.insert(size_t(pos_), 1, ch);
      if (Length() > width_) text_.pop_back();  // a full field loses its last character
    } else if (pos_ < Length()) {
      text_[pos_] = ch;
    } else {
      // The cursor is at the end of the text here, so appending puts the character under it.
      text_.push_back(ch);
    }
    Show();
    if (full && notice_full_) ShowFieldFull();
    if (pos_ < last_) return Move(pos_ + 1);
    // The answer 0 is the auto-skip: in a field of 2, the second digit ends the edit by itself.
    return keep_at_end_ ? std::nullopt : std::optional<Key>(0);
  }

  std::optional<Key> Backspace() {
    if (pos_ == 0) return keep_at_end_ ? std::nullopt : std::optional<Key>(kBackspace);
    // Stepping back first makes Delete remove the character before the old cursor; at the end of
    // the text that is the last one.
    --pos_;
    return Delete();
  }

  std::optional<Key> Delete() {
    if (pos_ >= Length()) return std::nullopt;
    settings().EditChanged = true;
    text_.erase(size_t(pos_), 1);
    Show();
    return std::nullopt;
  }

  // Checks no bounds: the caller passes an index within the field. Run places the screen cursor on
  // its next turn.
  std::optional<Key> Move(int to) {
    pos_ = to;
    return std::nullopt;
  }

  static std::optional<Key> End(Key key) { return key; }

  // Both limits matter: with 30 characters in a field of 100, index 80 is inside the field but
  // beyond the text.
  bool Reachable(int index) const { return index <= Length() && index <= last_; }

  // The first index of the screen row below the cursor's row of the field.
  int NextRowStart() const {
    const int rows_down = CellOf(row_, col_, pos_).row - row_ + 1;
    // Solves CellOf for the left margin. With margins 0 and 79 and a field at column 70, the first
    // row gives 0 + 80 - 70 = 10, the index shown at column 0 below.
    return settings().LeftMargin + rows_down * RowWidth() - col_;
  }

  void Show() const {
    // Draws the whole width, so that blanks cover deleted characters and the fill characters
    // ShowField may have left.
    for (int i = 0; i <= last_; ++i)
      PutChar(CellOf(row_, col_, i), attr_, i < Length() ? text_[i] : ' ');
  }

  int Length() const { return int(text_.size()); }

  // The caller's own string, changed with each key: ending with Esc does not bring the old text
  // back.
  std::string& text_;
  const int row_, col_, width_, last_;
  const uint8_t attr_;
  const bool keep_at_end_;  // copied at the start: the setting may change meanwhile
  const bool notice_full_;
  int pos_ = 0;
};

}  // namespace

Key EditLine(std::string& text, int row, int col, int width, uint8_t attr) {
  // Still waits for a key, so the caller gets an ending key; a LineEditor needs at least one
  // position.
  if (width < 1) return GetKey();
  return LineEditor(text, row, col, width, attr, false).Run();
}

Key EditLineNoticingFull(std::string& text, int row, int col, int width, uint8_t attr) {
  if (width < 1) return GetKey();
  return LineEditor(text, row, col, width, attr, true).Run();
}

void ShowFieldFull() {
  // Saves the row only when no notice stands; a second save would keep the notice itself as the
  // row to restore.
  if (!RowUnderNotice()) {
    RowUnderNotice().emplace();
    SaveRect(*RowUnderNotice(), kNoticeRow, 0, 1, 80);
  }
  ClearLine(kNoticeRow, settings().FieldAttr);
  PutText(kNoticeRow, 0, settings().HighlightAttr, "Field full");
}

void ShowField(std::string_view text, int row, int col, int width, uint8_t attr) {
  if (width < 1) return;
  // At column 70 with a right margin of 79, a width of 10 still fits and 11 wraps.
  const bool wraps = col + width - 1 > settings().RightMargin;
  // A wrapped field pads with blanks: fill characters would run over the rows.
  std::string shown(UpToNul(text).substr(0, size_t(width)));
  shown.resize(size_t(width), wraps ? ' ' : char(settings().FillChar));
  if (!wraps) {
    PutText(row, col, attr, shown);
    return;
  }
  for (int i = 0; i < width; ++i) PutChar(CellOf(row, col, i), attr, shown[i]);
}

Key EditText(std::string& text, int row, int col, int width, uint8_t attr, bool keep_at_end,
             std::string_view exit_keys) {
  const bool saved_keep = settings().KeepAtFieldEnd;
  // Set before the loop because each LineEditor copies it when built; the caller's value is put
  // back on the way out.
  settings().KeepAtFieldEnd = keep_at_end;
  Key key;
  for (;;) {
    key = EditLine(text, row, col, width, attr);
    if (key == 0 || key == kBackspace) {
      if (!keep_at_end) break;
    } else if (key == kTab) {
      // EditLine left its last position in CursorOffset, and the next turn starts from the one
      // stored here.
      settings().CursorOffset = NextWordStart(text, settings().CursorOffset);
    } else if (key == kShiftTab) {
      settings().CursorOffset = PreviousWordStart(text, settings().CursorOffset);
    } else if (key == kCtrlEnd) {
      CutAtCursor(text);
    } else if (key == kEnter || key == kEsc) {
      break;
    } else if (IsExtended(key) && exit_keys.find(char(ScanCode(key))) != std::string_view::npos) {
      break;
    }
  }
  settings().KeepAtFieldEnd = saved_keep;
  return key;
}

int NextWordStart(std::string_view text, int at) {
  size_t i = std::min(size_t(std::max(at, 0)), text.size());
  while (i < text.size() && text[i] != ' ') ++i;
  // Steps over one blank only: from 0, "AB CD" gives 3, while two blanks between the words give
  // the second blank. Without a further blank the result is the end of the text.
  if (i < text.size()) ++i;
  return int(i);
}

int PreviousWordStart(std::string_view text, int at) {
  if (text.empty()) return 0;
  // Starts one before the cursor, so that from the start of a word it goes to the word before: in
  // "AB CD", 5 gives 3 and 3 gives 0.
  int i = std::min(at, int(text.size())) - 1;
  while (i > 0 && text[i] == ' ') --i;
  while (i > 0 && text[i] != ' ') --i;
  return i <= 0 ? 0 : i + 1;
}

void CutAtCursor(std::string& text) {
  const size_t at = size_t(std::max(settings().CursorOffset, 0));
  // Keeps what stands before the cursor: offset 3 in "ABCDEF" leaves "ABC", and 0 empties the
  // text.
  if (at < text.size()) text.resize(at);
  settings().EditChanged = true;
  settings().RecordChanged = true;
}

}  // namespace zeb
