// Listing library comments on the screen or the printer (F4): each comment
// as its section title, number and description, then four lines of text.
#pragma once

#include <string>
#include <vector>

#include "kit/services/comment_record.h"

namespace zeb {

// Asks "Print to Screen ? (Y/N) Y" and lists the comments with a text: every
// comment of the file when `all` is non-zero, else those of (section,
// field). The screen listing pauses every four comments, the printed one
// feeds six lines every twelve; Esc between comments stops either. The
// screen is cleared for a screen listing and, unless `all`, put back after
// it. Returns 1 if a listing was made, 0 after Esc or N at a question, or
// when the file cannot be opened (its error is shown).
int PrintComments(int all, int section, int field);

// The five lines of one comment in a listing, without line ends: the title
// in 30 columns, "  #%2d   " and "Desc > " with the description; then four
// lines of the text cut at blanks into 79 columns (empty ones included).
// Moves the shared `CursorOffset`, as the text cut does.
std::vector<std::string> CommentListingLines(const CommentRecord& comment);

// The line count of a listing page. Each comment takes five lines, counted
// from 1; the page is full once the count passes its limit, which with
// these limits gives twelve comments on paper and four on the screen.
class ListingPage {
 public:
  static constexpr int kPaperLimit = 56, kScreenLimit = 20;
  explicit ListingPage(int limit) : limit_(limit) {}

  // Counts a comment; true when that filled the page, whose count then
  // starts again.
  bool AddComment();
  // Whether the page is empty (nothing listed since the start or a break).
  bool Empty() const { return count_ == kFirstLine; }
  // The lines the page holds so far: where the next comment starts.
  int LinesUsed() const { return count_ - kFirstLine; }

 private:
  static constexpr int kFirstLine = 1, kLinesPerComment = 5;
  int limit_;
  int count_ = kFirstLine;
};

}  // namespace zeb
