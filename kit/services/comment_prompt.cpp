// Typed answers on the message line.
#include "kit/services/comment_prompt.h"

#include "kit/screen/field_editor.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb {

Key AskText(std::string_view prompt, std::string& answer, int width, bool keep_at_end) {
  constexpr int kMessageRow = 24;
  Settings& s = settings();
  // The editor works on the same settings as the caller's screen, so these four values are saved
  // here and put back whichever key ends the edit. `CursorOffset` is not among them.
  const bool edit_changed = s.EditChanged, record_changed = s.RecordChanged;
  const int right_margin = s.RightMargin, left_margin = s.LeftMargin;
  s.RightMargin = 79;
  s.LeftMargin = 0;
  ClearLine(kMessageRow, s.FieldAttr);
  PutText(kMessageRow, 0, s.FieldAttr, prompt);
  s.CursorOffset = 0;
  // The answer starts in the column after the prompt, so prompt and width together must fit the
  // row.
  const Key key =
      EditText(answer, kMessageRow, int(prompt.size()), width, s.InputAttr, keep_at_end, "");
  s.RightMargin = right_margin;
  s.LeftMargin = left_margin;
  s.EditChanged = edit_changed;
  s.RecordChanged = record_changed;
  return key;
}

}  // namespace zeb
