// The comment list window and the appending of the chosen comments.
#include "kit/services/comment_retrieve.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/comment_file.h"
#include "kit/services/comment_prompt.h"
#include "kit/services/comment_record.h"

namespace zeb {
namespace {

constexpr std::string_view kSeparators = " ,";
constexpr int kListRows = 18;  // comments per column of the list
constexpr int kMessageRow = 24;
constexpr int kAnswerWidth = 30;

// The list window: a double frame around rows 1-18, columns 6-73; the
// cells under it are saved with the frame.
constexpr int kSavedTop = 0, kSavedLeft = 5, kSavedRows = 20, kSavedCols = 70;
using SavedList = std::array<uint8_t, kSavedRows * kSavedCols * 2>;

// The number a word of the answer names: its leading digits (a sign is not
// one), a long run of them capped above the highest comment number.
int CommentNumber(std::string_view word) {
  if (word.empty() || word[0] < '0' || word[0] > '9') return 0;
  return int(std::min<int64_t>(LeadingNumber(word), 100000));
}

// Shows the stored comments 1, 2, ... up to the first missing number.
void ShowCommentList(PositionBlock position, int section, int field, size_t record_length) {
  const uint8_t attr = settings().TitleAttr;
  DrawBox(2, kSavedTop + 1, kSavedLeft + 1, kSavedRows - 2, kSavedCols - 2, attr);
  CommentRecord record(record_length);
  for (int n = kFirstComment; n <= kLastComment; ++n) {
    if (GetComment(position, section, field, n, record) != kOk) break;
    char line[64];
    std::snprintf(line, sizeof line, "%2d. %.*s", n, int(record.Description().size()),
                  record.Description().data());
    const ListCell cell = CommentListCell(n);
    PutText(cell.row, cell.col, attr, line);
  }
}

// The user's answer to "Retrieve which comment(s)?", or nothing after Esc.
bool AskCommentNumbers(int last, std::string& answer) {
  const std::string prompt = "Retrieve which comment(s)? (1-" + std::to_string(last) + ")";
  return AskText(prompt, answer, kAnswerWidth, true) != kEsc;
}

void AppendComments(PositionBlock position, int section, int field, size_t record_length,
                    std::string_view answer, std::string& target, int capacity, int length) {
  CommentRecord record(record_length);
  for (int n : ParseCommentNumbers(answer)) {
    if (n < kFirstComment || n > kLastComment) continue;
    if (GetComment(position, section, field, n, record) == kOk) {
      AppendCommentText(target, capacity, record.Text(), length);
    }
  }
}

}  // namespace

void RetrieveComments(std::string& target, int capacity, int section, int field, int length) {
  std::array<uint8_t, kPositionBlockSize> position{};
  if (OpenCommentFile(position) != kOk) return;
  Settings& s = settings();
  ClearLine(kMessageRow, s.FieldAttr);
  const int last = LastCommentNumber(position, section, field);
  if (last == 0) return CloseCommentFile(position);
  const size_t record_length = CommentRecordLength(position);

  SavedList saved;
  SaveRect(saved, kSavedTop, kSavedLeft, kSavedRows, kSavedCols);
  ShowCommentList(position, section, field, record_length);
  std::string answer;
  const bool answered = AskCommentNumbers(last, answer);
  RestoreRect(saved, kSavedTop, kSavedLeft, kSavedRows, kSavedCols);

  if (answered) {
    AppendComments(position, section, field, record_length, answer, target, capacity, length);
    const size_t limit = size_t(std::max(capacity, 0));
    if (target.size() > limit) target.resize(limit);
    s.EditChanged = true;
    s.RecordChanged = true;
  }
  s.CursorOffset = int(UpToNul(target).size());
  if (answered && s.CursorOffset == capacity && capacity > 0) --s.CursorOffset;
  CloseCommentFile(position);
}

std::vector<int> ParseCommentNumbers(std::string_view answer) {
  answer = UpToNul(answer);
  std::vector<int> numbers;
  size_t at = answer.find_first_not_of(kSeparators);
  while (at != std::string_view::npos) {
    const size_t end = std::min(answer.find_first_of(kSeparators, at), answer.size());
    numbers.push_back(CommentNumber(answer.substr(at, end - at)));
    at = answer.find_first_not_of(kSeparators, end);
  }
  return numbers;
}

void AppendCommentText(std::string& target, int capacity, std::string_view text, int length) {
  const size_t limit = size_t(std::max(capacity, 0));
  const size_t padded = target.size();
  target.erase(std::min(UpToNul(target).size(), limit));
  text = UpToNul(text).substr(0, std::min(size_t(std::max(length, 0)), limit - target.size()));
  target.append(text);
  if (target.size() < padded) target.resize(padded, '\0');  // a NUL-filled field keeps its size
}

ListCell CommentListCell(int number) {
  if (number <= kListRows) return {number, 6};
  return {number - kListRows, 41};
}

}  // namespace zeb
