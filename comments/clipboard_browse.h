// The list of clipboard entries in the retrieve window: names in a column,
// the highlighted entry's text beside them, and a name search that moves as
// the user types.
#pragma once

#include <string>
#include <string_view>

#include "comments/text_comment_record.h"

namespace zeb {

struct ClipboardList {
  int top;         // first list row
  int left;        // the window's left interior column; names stand one to the right
  int name_width;  // characters of a name
  int rows;        // list rows
};

// Opens clipbrd.dat and lets the user choose an entry: typed characters
// search by name (letters in either case), Up, Down, PgUp and PgDn move,
// Enter chooses, Esc gives up. On true `record` holds the chosen entry;
// on false it is cleared. `memory` is the memory clipboard, previewed for
// the empty-named entry. The file is closed again in every case.
bool BrowseClipboard(TextCommentRecord& record, std::string_view memory, const ClipboardList& list);

// Shows the entry in `record` on a list row: its name in `attr`; when
// highlighted also its text (the memory clipboard for the empty name) in
// lines of 40 characters on the preview rows. `CursorOffset` is kept.
void ShowClipboardEntry(const TextCommentRecord& record, std::string_view memory, int row, int col,
                        uint8_t attr, bool highlighted);

}  // namespace zeb
