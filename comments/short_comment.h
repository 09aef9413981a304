// A section's short comment, which lives in the parent's report image: read
// when the section screen opens, written back in place when it closes.
#pragma once

#include <string>
#include <string_view>

#include "market/report/report_image.h"

namespace zeb {

// The text at `offset` up to its NUL, at most `length` characters.
std::string ReadShortComment(const ConstReportView& report, size_t offset, int length);

// Writes `text`, cut to `length` characters, and its NUL at `offset`: the
// bytes are made ready in a buffer and copied into the image in one step
// while the ending signals wait, so that the parent never finds a field
// half written, and nothing lands past the field's length + 1 bytes.
void WriteShortComment(const ReportView& report, size_t offset, int length, std::string_view text);

}  // namespace zeb
