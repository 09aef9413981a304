// Page texts: capitals, printf-style padding "%-Ns" and "%Ns" (longer
// texts are kept whole, as printf keeps them), and the printer's line end.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// The line end the printer receives for a "\n" of a text-mode stream.
inline constexpr std::string_view kLineEnd = "\r\n";

// `text` with a-z in capitals.
std::string ToUpper(std::string_view text);

// "%-Ns": `text` filled with blanks on the right to `width`.
std::string PadRight(std::string_view text, size_t width);
// "%Ns": `text` filled with blanks on the left to `width`.
std::string PadLeft(std::string_view text, size_t width);

}  // namespace zeb
