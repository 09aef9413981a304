// Cutting an extended comment into print lines: word-wrapped, with each "~"
// ending a line and standing for one blank line; a "~" is never printed.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// The next print line of `text` of at most `width` characters, from
// `CursorOffset` on, which it advances (the caller sets it to 0 before a
// comment's first line); "" once the text is used up.
std::string NextPrintLine(std::string_view text, int width);

// The number of print lines of `text`, but at most 5 (enough to decide
// whether a comment starts on a new page). Moves `CursorOffset`.
int CountPrintLines(std::string_view text, int width);

}  // namespace zeb
