// The symbol sets that text bytes are printed in: which character a byte
// stands for in the built-in fonts. A symbol set code is the PCL value
// number x 32 + (letter - 64): 0U (ASCII) is 21, 8U (Roman-8) 277.
#pragma once

#include <cstdint>

namespace zeb::pcl {

constexpr int SymbolSetCode(int number, char letter) { return number * 32 + (letter - 64); }

constexpr int kAscii = SymbolSetCode(0, 'U');
constexpr int kRoman8 = SymbolSetCode(8, 'U');
constexpr int kPc8 = SymbolSetCode(10, 'U');
constexpr int kLatin1 = SymbolSetCode(0, 'N');
constexpr int kWindowsLatin1 = SymbolSetCode(19, 'U');

// The Unicode character of `byte` in the symbol set, or 0 when the set has
// nothing printable there (control codes, unassigned places).
char32_t SymbolSetCharacter(int symbol_set, uint8_t byte);

}  // namespace zeb::pcl
