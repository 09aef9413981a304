// The clipboard of the comment editor (F2): a memory clipboard for the run
// and named entries in clipbrd.dat, whose entry with the empty name stands
// for the memory clipboard.
#pragma once

#include <string>

#include "comments/comment_session.h"
#include "comments/text_comment_record.h"

namespace zeb {

// The "Select One" menu of "Retrieve Text " and "Save Text" for `text`,
// which holds at most `width` characters. Returns whether a retrieved text
// was cut at `width` (the field is full).
bool ClipboardMenu(CommentSession& session, std::string& text, int width);

// Asks for a name (the last retrieved one offered): Esc saves nothing, an
// empty name keeps `text` in the memory clipboard, a name stores it in
// clipbrd.dat (asking before it replaces an entry).
void SaveToClipboard(CommentSession& session, std::string_view text);

// Lists the entries and appends the chosen one's text (or the memory
// clipboard for the empty name) to `text` as far as `width` allows, setting
// `RecordChanged`. Returns whether an entry was appended; `cut` becomes
// whether part of it found no room.
bool RetrieveClipboardText(CommentSession& session, std::string& text, int width, bool& cut);

}  // namespace zeb
