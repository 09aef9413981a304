// The save question of the extended comments.
#pragma once

#include "comments/comment_session.h"

namespace zeb {

// When `RecordChanged` is set, asks "Save Extended Comments? (Y/N) Y" on
// row 24 and, on any answer but N, stores the ten extended texts in
// ADDM.DAT and clears `RecordChanged` and `EditChanged`. The store merges
// with what another station saved meanwhile (StoreExtendedComments): the
// session's texts then hold the merged ones, and where both stations
// changed a text the user chose which to keep (KeepMineOverOtherStation).
// A store that refuses the write (the stored comments cannot be read
// again, or written) is reported on row 24 and leaves `RecordChanged` set.
// Returns 1 when it saved, else 0; row 24 is cleared in `TitleAttr`.
int SaveExtendedComments(CommentSession& session);

}  // namespace zeb
