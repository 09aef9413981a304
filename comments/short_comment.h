// A section's short comment, which lives in the parent's report image: read
// as the report holds it when the section screen opens, written back in
// place when it closes, and only when this station changed it.
#pragma once

#include <string>
#include <string_view>

#include "comments/comment_session.h"
#include "market/report/report_image.h"

namespace zeb {

// Writes `text`, cut to `length` characters, and its NUL at `offset`: the
// bytes are made ready in a buffer and copied into the image in one step
// while the ending signals wait, so that the parent never finds a field
// half written, and nothing lands past the field's length + 1 bytes.
void WriteShortComment(const ReportView& report, size_t offset, int length, std::string_view text);

// The current section's short comment as the report holds it now, up to
// its NUL within the field's length + 1 bytes (a text longer than the
// section's layout allows is cut to the length for editing): with a report
// file, the field is read again from the file first, so that what another
// station wrote there since is what the screen shows.
std::string OpenShortComment(CommentSession& session);

// Writes the current section's short comment `text` back when it differs
// from `opened`, the text its screen opened with. With a report file, only
// that field is written, in place, under a lock of its bytes, into the file
// as it then is; when another station changed the field since the screen
// opened, the user chooses which text to keep (KeepMineOverOtherStation).
// A field that cannot be written is reported on row 24, and so is every
// change of a report that can only be read (`report_refusal`).
void CloseShortComment(CommentSession& session, const std::string& opened, const std::string& text);

}  // namespace zeb
