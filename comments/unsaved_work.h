// ZEBXCOM's unsaved work kept for a hang-up: while the user edits, the
// module keeps its unsaved texts ready in the hang-up file (REPORT01.XCR
// beside the report, market/report/recovery_file.h), which the SIGHUP or
// SIGTERM handler writes; nothing goes into ADDM.DAT or the report then.
// The next start on the report offers them back. The file's parts:
//
//   0        the section being edited (decimal)
//   1-10     the ten extended texts as loaded (what a save merges from)
//   11-20    the ten extended texts as typed
//   21, 22   the short comment being edited: as its screen opened, as typed
//   23       "1" when a short comment was being edited, else ""
#pragma once

#include <string>

#include "comments/comment_session.h"
#include "market/report/recovery_file.h"

namespace zeb {

constexpr std::string_view kRecoveryExtension = "XCR", kRecoveryModule = "XCOM";

// Whether the session holds work a save has not stored and a fresh start
// would not show again: extended texts other than as loaded or saved and
// other than at the start, a short comment being edited and changed, or one
// kept from an earlier run and not yet shown.
bool HasUnsavedWork(const CommentSession& session);

// The recovery file of the session's work, kept at `written`.
RecoveryFile UnsavedWork(const CommentSession& session, int64_t written);

// Prepares the hang-up file `path` from the session, or prepares none when
// there is no unsaved work.
void KeepUnsavedWorkForHangup(const CommentSession& session, const std::string& path);

// At the start of edit mode: when the recovery file `path` is there, says
// so on row 24: "Unsaved changes from <date time> were kept. Restore them?
// (Y/N)". Y puts them back as unsaved changes (the save merges them as
// usual) and removes the file; N keeps it aside as PATH.old. A damaged
// file is said to be so and kept aside; one of another report is left
// alone; one kept before the comments were saved again says so before the
// question. Nothing is ever restored without the Y.
void OfferKeptWork(CommentSession& session, const std::string& path);

}  // namespace zeb
