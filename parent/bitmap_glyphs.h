// A small bitmap face for the sample set's soft fonts: the characters blank
// to "~", each 5 columns by 8 rows. Rows 0-6 stand on the baseline, row 7
// holds the descenders of g, j, p, q, y and the comma.
#pragma once

#include <array>
#include <cstdint>

namespace zeb {

constexpr int kGlyphColumns = 5, kGlyphRows = 8, kGlyphRowsAboveBaseline = 7;
constexpr int kFirstGlyph = 32, kLastGlyph = 126;

// Column c of the glyph of `code` (kFirstGlyph to kLastGlyph): bit r set
// where row r is inked. Any other code is blank.
uint8_t GlyphColumn(int code, int column);

}  // namespace zeb
