// The IBM PC character set (code page 437) and its Unicode glyphs: screen
// cells hold CP437 bytes; the terminal shows their glyphs and typed UTF-8
// glyphs come back as their bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb {

// The glyph of a byte; the control range 00h-1Fh shows the PC's symbols.
char32_t Cp437Glyph(uint8_t byte);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

// The UTF-8 text of a run of CP437 bytes, each shown by its glyph.
std::string Cp437ToUtf8(std::string_view bytes);

// Decodes one character at the front of `utf8`: ASCII as itself, a glyph of
// the table as its CP437 byte, anything else (bad UTF-8, a glyph the PC lacks)
// as '?'. `used` is the number of bytes taken, at least 1 for a non-empty input.
uint8_t Cp437FromUtf8(std::string_view utf8, size_t& used);

// A whole UTF-8 text as CP437 bytes.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace zeb
