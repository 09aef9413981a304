// Row 24 is the message line of every screen: questions whose text ends
// with the default answer (Enter chooses it), and error reports. The
// routines here put the line back as it was, except `ShowNoMemory`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/key_codes.h"

namespace zeb {

// Shows `text` on row 24 in attr and waits for an answer: Enter gives the
// last character of the text (the default), a-z count as A-Z, and a
// character in `accepted` (upper-case answers, e.g. "YN", or Esc alone for a
// warning that only needs acknowledging) is the answer. Any other character
// rings the bell; extended keys such as F1 are ignored. With an empty text
// Enter has no default and is ignored too. Row 24 is restored.
Key AskKey(std::string_view text, uint8_t attr, std::string_view accepted);

// The " Save Changes (Y/N)? " box with its interior at (row, col): a double
// frame in box_attr, the text in text_attr. Only Y or N (either case)
// answer it; Enter and Esc do not. The cells under the box are restored.
// Returns 1 for yes, 0 for no.
int AskSaveChanges(int row, int col, uint8_t box_attr, uint8_t text_attr);

// The kit's out-of-memory report: "Not enough memory " and the routine's
// tag in square brackets (e.g. "[RetrievePrinterSetup]") on row 24 in
// `InputAttr`. Waits for a key and returns it; the line is left as it is.
Key ShowNoMemory(std::string_view tag);

// The prompt that ends a report waiting for a key.
constexpr std::string_view kPressAnyKey = "Press any key...";

// `text` (up to a NUL) as it fits the 80 columns of the message line. A
// longer text keeps the key prompt it ends with (from its last "Press any
// key"): the message before the prompt is shortened, ending in "...".
std::string FitMessageLine(std::string_view text);

// An error report that needs a key press: FitMessageLine(`text`)
// left-justified in the 80 columns of row 24 in attr; waits for a key,
// restores the row and returns the key (the record-manager error line is
// one).
Key ShowMessageLine(std::string_view text, uint8_t attr);

}  // namespace zeb
