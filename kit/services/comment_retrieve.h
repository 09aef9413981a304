// Retrieving library comments into a comment field (F3): the section's
// comments are listed in a framed window, the user names one or several
// numbers, and their texts are appended to the field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeb {

// Lists the comments of (section, field) and appends those the user names
// ("3, 1": comment 3, then comment 1), each cut to `length` characters, to
// the field's text `target` (up to its first NUL), which holds at most
// `capacity` characters; what does not fit is dropped. A number that is not stored
// appends nothing. After an answer `EditChanged` and `RecordChanged` are set
// and `CursorOffset` is at the end of the text (on its last character when
// the field is full); Esc only puts `CursorOffset` at the end. With no
// comments stored, or when the file cannot be opened (its error is shown),
// nothing changes.
void RetrieveComments(std::string& target, int capacity, int section, int field, int length);

// The numbers of an answer, split at blanks and commas, in the order typed.
// A word that does not start with a digit gives 0, which names no comment.
std::vector<int> ParseCommentNumbers(std::string_view answer);

// Appends at most `length` characters of `text` (up to a NUL) to the text
// in `target` (up to its first NUL) as far as `capacity` allows. A target
// kept NUL-filled beyond its text keeps its size.
void AppendCommentText(std::string& target, int capacity, std::string_view text, int length);

// Where the list shows comment `number`: 1-18 down column 6 from row 1,
// 19-36 down column 41 from row 1.
struct ListCell {
  int row;
  int col;
};
ListCell CommentListCell(int number);

}  // namespace zeb
