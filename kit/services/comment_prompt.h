// The row-24 questions of the comment library that take a typed answer: a
// description, a comment number, the numbers to retrieve.
#pragma once

#include <string>
#include <string_view>

#include "platform/console/key_codes.h"

namespace zeb {

// Clears row 24 and shows `prompt` at its start in `FieldAttr`, then edits
// `answer` (at most `width` characters) right after it in `InputAttr`, the
// cursor from its start, margins 79 and 0. Returns the key that ended the
// edit. Typing the answer does not mark the caller's record as changed:
// `EditChanged` and `RecordChanged` are as they were before.
Key AskText(std::string_view prompt, std::string& answer, int width, bool keep_at_end);

}  // namespace zeb
