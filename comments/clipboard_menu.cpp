// The clipboard menu, the save under a name and the retrieve window.
#include "comments/clipboard_menu.h"

#include <algorithm>
#include <array>

#include "comments/clipboard_browse.h"
#include "comments/text_comment_file.h"
#include "kit/screen/field_editor.h"
#include "kit/screen/popup_menu.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/screen/window.h"
#include "kit/services/comment_retrieve.h"

namespace zeb {
namespace {

constexpr int kPromptRow = 24, kHintRow = 23;
// The window's interior and the divider between names and preview.
constexpr int kTop = 3, kLeftCol = 3, kRows = 15, kCols = 66, kDividerCol = 26, kNameWidth = 20;

// The result is exactly `width` characters, so text written with it also covers what stood on the
// row before.
std::string Padded(std::string_view text, size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

// `text` must not be longer than `width`, because the subtraction is unsigned. The 46 characters
// of the save hint get (80 - 46) / 2 = 17 blanks on the left.
std::string Centred(std::string_view text, size_t width) {
  return Padded(std::string((width - text.size()) / 2, ' ') + std::string(text), width);
}

// The retrieve window's frame with its titles and the divider (CP437
// box characters).
void DrawRetrieveFrame() {
  const uint8_t attr = settings().FieldAttr;
  // The tee must fall on the divider column: from column 4, 15 characters of title and 7 dashes
  // lead to column 26, kDividerCol. Changing the title means changing the number of dashes.
  PutText(kTop - 1, kLeftCol + 1, attr,
          " Retrieve Text \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4 Current Text");
  PutText(kTop + kRows, kDividerCol, attr, "\xC1");
  for (int row = kTop; row < kTop + kRows; ++row) PutText(row, kDividerCol, attr, "\xB3");
}

}  // namespace

bool ClipboardMenu(CommentSession& session, std::string& text, int width) {
  const MenuList menu{{"Retrieve Text ", "Save Text"}, "Select One"};
  uint16_t selected = 0;
  WindowHandle window;
  const Key chosen = PopupMenu(4, 30, menu, selected, kMenuOpenDrawChoose, window, {}, true);
  // The menu is closed before the choice is acted on, so the prompt or window that follows does
  // not open over it. Keys other than R and S change nothing and return false.
  PopupMenu(4, 30, menu, selected, kMenuClose, window, {}, true);
  bool cut = false;
  if (chosen == 'R') RetrieveClipboardText(session, text, width, cut);
  if (chosen == 'S') SaveToClipboard(session, text);
  return cut;
}

void SaveToClipboard(CommentSession& session, std::string_view text) {
  Settings& s = settings();
  // Two bytes for each of the 80 cells, character and attribute. The prompt row is put back from
  // here, while the hint row is just cleared.
  std::array<uint8_t, 80 * 2> saved_row;
  SaveRect(saved_row, kPromptRow, 0, 1, 80);
  PutText(kHintRow, 0, s.FieldAttr, Centred("No response - Save to Memory      Esc - Return", 80));
  PutText(kPromptRow, 0, s.FieldAttr, Padded("Enter Clipboard Name >", 80));
  std::string name = session.last_clipboard_name;
  s.CursorOffset = 0;
  const Key key = EditText(name, kPromptRow, 23, kNameWidth, s.InputAttr, true, "");
  ClearLine(kHintRow, s.TitleAttr);
  RestoreRect(saved_row, kPromptRow, 0, 1, 80);
  // The screen is already restored at this point, so each way out below leaves it as it was.
  if (key == kEsc) return;
  if (Trim(name).empty()) {
    session.memory_clipboard = std::string(UpToNul(text));
    return;
  }
  // An entry this station retrieved is compared with what it held then.
  const std::string trimmed = Trim(name);
  // With equal lengths, a match at position 1 covers the whole name, so this is a comparison that
  // ignores letter case.
  const bool retrieved = trimmed.size() == session.last_clipboard_name.size() &&
                         FindNoCase(trimmed, session.last_clipboard_name) == 1;
  if (StoreTextComment(kClipboardEntry, name, text, retrieved ? &session.last_clipboard_text : nullptr) ==
      kOk) {
    // Changed after a successful store and not otherwise, so that the next save is still compared
    // with the text this station really held.
    session.last_clipboard_name = trimmed;
    session.last_clipboard_text = std::string(UpToNul(text));
  }
}

bool RetrieveClipboardText(CommentSession& session, std::string& text, int width, bool& cut) {
  cut = false;
  const uint8_t attr = settings().FieldAttr;
  WindowHandle window = OpenWindow(1, kTop, kLeftCol, kRows, kCols, attr, attr, true);
  if (!window) return false;
  DrawRetrieveFrame();
  TextCommentRecord record;
  const bool chosen =
      BrowseClipboard(record, session.memory_clipboard, {kTop, kLeftCol, kNameWidth, kRows});
  CloseWindow(window);
  if (!chosen) return false;
  const std::string name = Trim(record.Name());
  // A named entry without text counts as nothing retrieved, but an empty memory clipboard goes on
  // and returns true.
  if (!name.empty() && record.Text().empty()) return false;
  const std::string_view entry =
      name.empty() ? std::string_view(session.memory_clipboard) : record.Text();
  // Taken before the append, which changes `text`. With 36 characters present, an entry of 10 and
  // a width of 40, 46 are wanted and 40 held, so `cut` becomes true.
  const size_t wanted = UpToNul(text).size() +
                        std::min(UpToNul(entry).size(), size_t(TextCommentRecord::kTextRoom));
  AppendCommentText(text, width, entry, TextCommentRecord::kTextRoom);
  cut = wanted > UpToNul(text).size();
  settings().RecordChanged = true;
  if (!name.empty()) {
    session.last_clipboard_name = name;
    // The entry's full text is kept even when the field took less, since a later save compares it
    // with the stored entry.
    session.last_clipboard_text = std::string(record.Text());
  }
  return true;
}

}  // namespace zeb
