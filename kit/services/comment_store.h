// Storing a comment field's text in the comment library (Alt-F3), as a new
// comment of its section and field or over an existing one.
#pragma once

#include <string_view>

namespace zeb {

// Stores at most `width` characters of `text` (cut further to the record's
// room) for (section, field). With comments stored, asks "Add a new comment
// or Replace an existing one? (A/R) R" on row 24; Esc stores nothing. Adding
// asks for a description and stores the next number; a section that already
// holds the 36 comments the library keeps refuses it with a message and
// stores nothing. Replacing asks for the number, then the description,
// and writes the text over the stored one. `RightMargin` and `LeftMargin`
// are 79 and 0 for the prompts and put back afterwards. When the file cannot
// be opened its error is shown and nothing else happens.
void StoreComment(int section, int field, int width, std::string_view text);

}  // namespace zeb
