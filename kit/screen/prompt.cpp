// The message-line prompts and reports.
#include "kit/screen/prompt.h"

#include <algorithm>
#include <array>
#include <string>

#include "kit/screen/keyboard.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"

namespace zeb {
namespace {

constexpr int kMessageRow = 24;
constexpr int kHiddenRow = 26;
// How every key prompt of the message line starts ("Press any key...",
// "Press any key to continue...").
constexpr std::string_view kPromptStart = "Press any key";

using RowCells = std::array<uint8_t, kScreenCols * 2>;

// Two bytes for each column, character and attribute, so colours come back with the text.
RowCells SaveMessageRow() {
  RowCells saved;
  SaveRect(saved, kMessageRow, 0, 1, kScreenCols);
  return saved;
}

void RestoreMessageRow(const RowCells& saved) {
  RestoreRect(saved, kMessageRow, 0, 1, kScreenCols);
}

// The padding matters as much as the cut: it overwrites whatever stood in the rest of the row.
std::string LeftJustified(std::string_view text, size_t width) {
  std::string line(UpToNul(text).substr(0, width));
  line.resize(width, ' ');
  return line;
}

// The answer to one key of AskKey, or 0 when the key does not answer.
Key AnswerOf(Key key, std::string_view text, std::string_view accepted) {
  // An extended code has 0 in its low byte: F1, 3B00h, becomes 0 and is ignored without a bell,
  // while a, 0061h, becomes A.
  const uint8_t ch = uint8_t(UpperKey(key & 0xFF));
  if (ch == 0) return 0;  // an extended key
  // The default is returned as it stands in the text, neither upper-cased nor looked up in
  // `accepted`: "Value out of range." gives a full stop.
  if (ch == kEnter) return text.empty() ? 0 : uint8_t(text.back());
  if (accepted.find(char(ch)) != std::string_view::npos) return ch;
  TheConsole().Beep();
  return 0;
}

}  // namespace

Key AskKey(std::string_view text, uint8_t attr, std::string_view accepted) {
  text = UpToNul(text);
  const RowCells saved = SaveMessageRow();
  ClearLine(kMessageRow, attr);
  PutText(kMessageRow, 0, attr, text);
  // Puts the cursor on the default answer: a text of 25 characters gives column 24. The clamp
  // covers an empty text, which would give -1, and one longer than the row.
  const int cursor_col = std::clamp(int(text.size()) - 1, 0, kScreenCols - 1);
  Key answer = 0;
  while (answer == 0) {
    SetCursor(kMessageRow, cursor_col);
    answer = AnswerOf(GetKey(), text, accepted);
  }
  RestoreMessageRow(saved);
  return answer;
}

int AskSaveChanges(int row, int col, uint8_t box_attr, uint8_t text_attr) {
  // The text is 21 characters wide and the frame adds one cell on each side. The saved area starts
  // one row and column before the interior, so row and col must be at least 1.
  constexpr int kRows = 3, kCols = 23;
  std::array<uint8_t, kRows * kCols * 2> saved;
  SaveRect(saved, row - 1, col - 1, kRows, kCols);
  DrawBox(2, row, col, 1, kCols - 2, box_attr);
  PutText(row, col, text_attr, " Save Changes (Y/N)? ");
  SetCursor(kHiddenRow, 0);
  Key key = 0;
  while (key != 'Y' && key != 'N') key = UpperKey(GetKey());
  RestoreRect(saved, row - 1, col - 1, kRows, kCols);
  return key == 'Y' ? 1 : 0;
}

Key ShowNoMemory(std::string_view tag) {
  PutText(kMessageRow, 0, settings().InputAttr, LeftJustified("Not enough memory ", kScreenCols));
  // Column 18 is the length of the words before the tag. The row was padded first, so nothing old
  // shows behind it.
  PutText(kMessageRow, 18, settings().InputAttr, tag);
  return GetKey();
}

std::string FitMessageLine(std::string_view text) {
  text = UpToNul(text);
  if (text.size() <= size_t(kScreenCols)) return std::string(text);
  constexpr std::string_view kShortened = "...", kGap = "  ";
  // The last match counts, so the same words earlier in the message are shortened with the rest of
  // it.
  const size_t prompt_at = text.rfind(kPromptStart);
  const std::string_view prompt =
      prompt_at == std::string_view::npos ? std::string_view() : text.substr(prompt_at);
  const size_t tail = prompt.empty() ? 0 : kGap.size() + prompt.size();
  // The prompt leaves no room for any of the message, so the text is simply cut at 80.
  if (tail + kShortened.size() >= size_t(kScreenCols))
    return std::string(text.substr(0, kScreenCols));
  // With a prompt of 16 characters the tail is 18, leaving 80 - 18 - 3 = 59 for the message.
  std::string line(text.substr(0, kScreenCols - tail - kShortened.size()));
  // Lets the dots follow a word directly. If only blanks are left, npos + 1 wraps to 0 and the
  // whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  line += kShortened;
  if (!prompt.empty()) line.append(kGap).append(prompt);
  return line;
}

Key ShowMessageLine(std::string_view text, uint8_t attr) {
  const RowCells saved = SaveMessageRow();
  PutText(kMessageRow, 0, attr, LeftJustified(FitMessageLine(text), kScreenCols));
  const Key key = GetKey();
  RestoreMessageRow(saved);
  return key;
}

}  // namespace zeb
