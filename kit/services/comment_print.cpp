// The comment listing: on the screen through the console output routine,
// on paper through the printer stream.
#include "kit/services/comment_print.h"

#include <cstdio>

#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

constexpr int kTextLines = 4, kTextWidth = 79;

}  // namespace

std::vector<std::string> CommentListingLines(const CommentRecord& comment) {
  char number[16];
  std::snprintf(number, sizeof number, "  #%2d   ", comment.Number());
  std::string title(CommentSectionTitle(comment.Section(), comment.Field()));
  title.resize(30, ' ');
  std::vector<std::string> lines{title + number + "Desc > " + std::string(comment.Description())};
  settings().CursorOffset = 0;
  for (int i = 0; i < kTextLines; ++i) lines.push_back(NextTextChunk(comment.Text(), kTextWidth));
  return lines;
}

bool ListingPage::AddComment() {
  count_ += kLinesPerComment;
  if (count_ <= limit_) return false;
  count_ = kFirstLine;
  return true;
}

}  // namespace zeb
