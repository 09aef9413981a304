// The comment list window and the appending of the chosen comments.
#include "kit/services/comment_retrieve.h"

#include <algorithm>

namespace zeb {
namespace {

constexpr std::string_view kSeparators = " ,";
constexpr int kListRows = 18;  // comments per column of the list

// The leading digits of a word as a number; a long run of digits stays
// above the highest comment number instead of overflowing.
int LeadingNumber(std::string_view word) {
  int n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') break;
    n = std::min(n * 10 + (c - '0'), 100000);
  }
  return n;
}

}  // namespace

std::vector<int> ParseCommentNumbers(std::string_view answer) {
  answer = answer.substr(0, answer.find('\0'));
  std::vector<int> numbers;
  size_t at = answer.find_first_not_of(kSeparators);
  while (at != std::string_view::npos) {
    const size_t end = std::min(answer.find_first_of(kSeparators, at), answer.size());
    numbers.push_back(LeadingNumber(answer.substr(at, end - at)));
    at = answer.find_first_not_of(kSeparators, end);
  }
  return numbers;
}

void AppendCommentText(std::string& target, int capacity, std::string_view text, int length) {
  const size_t limit = size_t(std::max(capacity, 0));
  const size_t room = limit - std::min(target.size(), limit);
  text = text.substr(0, std::min({text.find('\0'), size_t(std::max(length, 0)), room}));
  target.append(text);
}

ListCell CommentListCell(int number) {
  if (number <= kListRows) return {number, 6};
  return {number - kListRows, 41};
}

}  // namespace zeb
