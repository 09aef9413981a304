// Adding or replacing a library comment from a comment field.
#include "kit/services/comment_store.h"

#include <algorithm>
#include <array>
#include <string>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/btrieve.h"
#include "kit/services/comment_file.h"
#include "kit/services/comment_prompt.h"

namespace zeb {
namespace {

constexpr int kMessageRow = 24;
constexpr int kNumberWidth = 2;

// Asks for the description on row 24, starting from `description`.
std::string EditDescription(std::string description) {
  AskText("Comment Description :", description, int(CommentRecord::kDescriptionSize) - 1, true);
  return description;
}

// Once a section holds every number the library lists, a further comment
// would be stored where no list or count ever finds it.
void RefuseFullSection() {
  ShowMessageLine("This section already holds 36 comments: replace one instead.  Press any key...",
                  settings().FieldAttr);
}

void AddComment(PositionBlock position, int section, int field, int last, std::string_view text) {
  if (last >= kLastComment) return RefuseFullSection();
  CommentRecord record(CommentRecordLength(position));
  record.SetKey(section, field, last + 1);
  record.SetDescription(EditDescription(""));
  record.SetText(text);
  CommentKey key = record.Key();
  while (InUse(CommentCall(kInsert, position, record, key))) {}
}

// The number of the comment to replace, 1 to `last`; 0 when the user
// leaves with Esc.
int AskCommentNumber(int last) {
  const std::string prompt = "Enter Comment #  (1-" + std::to_string(last) + ")";
  for (;;) {
    std::string answer;
    if (AskText(prompt, answer, kNumberWidth, false) == kEsc) return 0;
    const int64_t number = LeadingNumber(answer);
    if (number >= 1 && number <= last) return int(number);
  }
}

void ReplaceComment(PositionBlock position, int section, int field, int last,
                    std::string_view text) {
  const int number = AskCommentNumber(last);
  if (number == 0) return;
  CommentRecord record(CommentRecordLength(position));
  if (GetComment(position, section, field, number, record) != kOk) return;
  const std::string description = EditDescription(std::string(record.Description()));
  // A station that changed the comment or holds the file meanwhile: read it
  // again and repeat.
  for (;;) {
    record.SetDescription(description);
    record.SetText(text);
    CommentKey key = record.Key();
    if (!InUse(CommentCall(kUpdate, position, record, key))) return;
    if (GetComment(position, section, field, number, record) != kOk) return;
  }
}

}  // namespace

void StoreComment(int section, int field, int width, std::string_view text) {
  std::array<uint8_t, kPositionBlockSize> position{};
  if (OpenCommentFile(position) != kOk) return;
  text = text.substr(0, std::min(text.find('\0'), size_t(std::max(width, 0))));
  const int last = LastCommentNumber(position, section, field);
  Settings& s = settings();
  const int right_margin = s.RightMargin, left_margin = s.LeftMargin;
  s.RightMargin = 79;
  s.LeftMargin = 0;
  Key choice = 'A';
  if (last != 0) {
    ClearLine(kMessageRow, s.FieldAttr);
    choice = AskKey("Add a new comment or Replace an existing one? (A/R) R", s.FieldAttr, "RA\x1B");
  }
  if (choice == 'A') AddComment(position, section, field, last, text);
  if (choice == 'R') ReplaceComment(position, section, field, last, text);
  CloseCommentFile(position);
  s.RightMargin = right_margin;
  s.LeftMargin = left_margin;
}

}  // namespace zeb
