// The printer codes of a setup's initialization and reset fields: a list
// of items separated by ":" or ";", each a text in single or double quotes
// (sent as it is) or CHR(n) with a decimal n from 0 to 255, in either case
// (the byte n). CHR(27):"E" sends ESC and E.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// 1 when the whole of `text` is valid; `output` then holds its bytes (a
// CHR(0) among them too). 0 otherwise, with `CursorOffset` at the fault:
// the opening quote of an unclosed text, the first digit of a number above
// 255, the character where a digit, ")" or a separator was wanted, or an
// item that starts with anything else. An empty text is valid.
int ParsePrinterCodes(std::string_view text, std::string& output);

}  // namespace zeb
