// The section screen: the short comment at the top, the extended comment
// under its heading, each edited with the kit's line editor, and the keys
// that end a line edit (other text, other section, the clipboard, the
// comment library, save, leave).
#pragma once

#include <string>

#include "comments/comment_session.h"
#include "platform/console/key_codes.h"

namespace zeb {

// One of a section's two texts as the editor sees it.
struct CommentField {
  std::string* text;
  int row = 0;
  int col = 0;
  int width = 0;
  int library_code = 0;  // 200-202: the library slot + 199; 0 none
};

// The key line of row 24.
inline constexpr std::string_view kCommentKeyLine =
    "F2-Clipboard     F3-Retrieve Comment    AltF3-Store Comment     F4-Print Comment";

// Shows the current section and edits its texts until the current field is
// a leave code (1000 and above). The short comment goes back into the
// report whatever ended the screen; a page one above or below the
// section's moves the current section one up or down.
void EditSection(CommentSession& session);

// One field edit of `field` from cursor index `cursor`: runs the line
// editor and acts on the keys it returns until one ends the edit, which is
// returned (F2: the caller opens the clipboard menu). With `field_full`
// (a paste that found no room) row 24 says "Field full" until the first
// key. Typing into a full text says so too.
Key EditCommentField(CommentSession& session, const CommentField& field, int cursor,
                     bool field_full = false);

// The section's extended text as the editor's field.
CommentField ExtendedField(CommentSession& session);

}  // namespace zeb
