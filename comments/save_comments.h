// The save question of the extended comments.
#pragma once

#include "comments/comment_session.h"

namespace zeb {

// When `RecordChanged` is set, asks "Save Extended Comments? (Y/N) Y" on
// row 24 and, on any answer but N, stores the ten extended texts in
// ADDM.DAT and clears `RecordChanged` and `EditChanged`. A store that
// refuses the write is reported on row 24 and leaves `RecordChanged` set.
// Returns 1 when it saved, else 0; row 24 is cleared in `TitleAttr`.
int SaveExtendedComments(CommentSession& session);

}  // namespace zeb
