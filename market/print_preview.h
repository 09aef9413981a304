// F5 on a comment page: the text broken into lines as the printed addendum
// will break it, wider than the screen, so Left and Right shift the view.
#pragma once

#include <string_view>

namespace zeb {

// Shows `text` in lines of at most `width` characters, the first one
// `indent` characters in, on `lines` rows from row 2 until Esc. The screen
// rows 0-23, `CursorOffset` and `FillChar` are put back afterwards.
void PrintPreview(std::string_view text, int width, int indent, int lines);

}  // namespace zeb
