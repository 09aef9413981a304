// Builds the downloads. Font headers and character descriptors hold their
// numbers big-endian, as PCL has them.
#include "parent/soft_font.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "parent/bitmap_glyphs.h"

namespace zeb {
namespace {

constexpr size_t kHeaderSize = 64, kDescriptorSize = 16;

void PutU16(std::string& bytes, size_t at, int value) {
  bytes[at] = char(uint16_t(value) >> 8);
  bytes[at + 1] = char(uint16_t(value) & 0xFF);
}

std::string Esc(std::string_view sequence) { return "\x1B" + std::string(sequence); }

// The inked glyph table columns of `code`: [first, last], or first > last
// for a blank.
std::pair<int, int> InkedColumns(int code) {
  int first = kGlyphColumns, last = -1;
  for (int c = 0; c < kGlyphColumns; ++c) {
    if (GlyphColumn(code, c) != 0) {
      first = std::min(first, c);
      last = c;
    }
  }
  return {first, last};
}

// Dot row y of the glyph box belongs to table row RowOf(y).
int RowOf(const SoftFontSpec& spec, int y) {
  return y * kGlyphRowsAboveBaseline / spec.cap_height_dots;
}

int BoxHeight(const SoftFontSpec& spec) {
  return spec.cap_height_dots * kGlyphRows / kGlyphRowsAboveBaseline;
}

// Left side bearing of a proportional glyph, and the space after it.
int Bearing(const SoftFontSpec& spec) { return std::max(1, spec.column_dots / 2); }

struct Glyph {
  int left_offset, width, height;
  std::vector<uint8_t> rows;  // each row padded to whole bytes, the top row first
};

Glyph Rasterise(const SoftFontSpec& spec, int code) {
  auto [first, last] = InkedColumns(code);
  if (first > last) return {0, 1, 1, {0}};
  if (!spec.proportional) first = 0, last = kGlyphColumns - 1;
  Glyph glyph;
  glyph.width = (last - first + 1) * spec.column_dots + spec.bold_dots;
  glyph.height = BoxHeight(spec);
  const int cell = spec.pitch_quarter_dots / 4;
  glyph.left_offset = spec.proportional ? Bearing(spec) : std::max(0, (cell - glyph.width) / 2);
  const size_t row_bytes = size_t(glyph.width + 7) / 8;
  glyph.rows.assign(row_bytes * size_t(glyph.height), 0);
  for (int y = 0; y < glyph.height; ++y) {
    const int row = RowOf(spec, y);
    for (int x = 0; x < glyph.width; ++x) {
      bool ink = false;
      for (int dx = 0; dx <= spec.bold_dots && !ink; ++dx) {
        const int from = x - dx;
        if (from < 0 || from >= (last - first + 1) * spec.column_dots) continue;
        ink = (GlyphColumn(code, first + from / spec.column_dots) >> row) & 1;
      }
      if (ink) glyph.rows[size_t(y) * row_bytes + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
  }
  return glyph;
}

std::string Header(const SoftFontSpec& spec) {
  std::string h(kHeaderSize, '\0');
  const int box = BoxHeight(spec);
  const int baseline = spec.cap_height_dots + 2;
  PutU16(h, 0, int(kHeaderSize));
  h[2] = 0;                                  // format: PCL bitmap
  h[3] = 0;                                  // 7-bit font, codes 32 to 127
  PutU16(h, 6, baseline);                    // from the top of the cell
  PutU16(h, 8, (kGlyphColumns + 1) * spec.column_dots + spec.bold_dots + 2 * Bearing(spec));
  PutU16(h, 10, box + 4);
  h[12] = 0;                                 // portrait
  h[13] = spec.proportional ? 1 : 0;
  PutU16(h, 14, spec.symbol_set);
  PutU16(h, 16, spec.pitch_quarter_dots);
  PutU16(h, 18, spec.height_quarter_dots);
  PutU16(h, 20, 4 * spec.cap_height_dots * 5 / kGlyphRowsAboveBaseline);  // x-height
  h[22] = 0;                                 // width type
  h[23] = 0;                                 // upright
  h[24] = char(int8_t(spec.stroke_weight));
  h[25] = char(spec.typeface & 0xFF);
  h[26] = char(spec.typeface >> 8);
  h[27] = 0;                                 // serif style
  h[28] = 1;                                 // quality: draft
  h[29] = 0;                                 // placement
  h[30] = char(int8_t(-std::max(2, box - spec.cap_height_dots)));  // underline distance
  h[31] = char(std::max(2, spec.cap_height_dots / 10));             // underline height
  PutU16(h, 32, spec.height_quarter_dots);   // text height
  PutU16(h, 34, spec.pitch_quarter_dots);    // text width
  PutU16(h, 36, kFirstGlyph);
  PutU16(h, 38, kLastGlyph - kFirstGlyph + 1);
  const std::string_view name = spec.name.substr(0, 16);
  std::copy(name.begin(), name.end(), h.begin() + 48);
  std::fill(h.begin() + 48 + long(name.size()), h.end(), ' ');
  return h;
}

std::string Character(const SoftFontSpec& spec, int code) {
  const Glyph glyph = Rasterise(spec, code);
  std::string d(kDescriptorSize, '\0');
  d[0] = 4;   // format: LaserJet
  d[1] = 0;   // not a continuation
  d[2] = 14;  // descriptor size after the first two bytes
  d[3] = 1;   // class: uncompressed bitmap
  d[4] = 0;   // portrait
  PutU16(d, 6, glyph.left_offset);
  PutU16(d, 8, spec.cap_height_dots);  // top of the box above the baseline
  PutU16(d, 10, glyph.width);
  PutU16(d, 12, glyph.height);
  PutU16(d, 14, 4 * SoftFontAdvance(spec, code));
  d.append(glyph.rows.begin(), glyph.rows.end());
  return Esc("*c" + std::to_string(code) + "E") + Esc("(s" + std::to_string(d.size()) + "W") + d;
}

}  // namespace

int SoftFontAdvance(const SoftFontSpec& spec, int code) {
  if (!spec.proportional) return spec.pitch_quarter_dots / 4;
  auto [first, last] = InkedColumns(code);
  if (first > last) return 2 * spec.column_dots + Bearing(spec);  // a blank
  return (last - first + 1) * spec.column_dots + spec.bold_dots + 2 * Bearing(spec);
}

int SoftFontTextWidth(const SoftFontSpec& spec, std::string_view text) {
  int width = 0;
  for (char ch : text) {
    const int code = static_cast<unsigned char>(ch);
    if (code >= kFirstGlyph && code <= kLastGlyph) width += SoftFontAdvance(spec, code);
  }
  return width;
}

std::string BitmapSoftFont(const SoftFontSpec& spec) {
  std::string pcl = Esc("*c" + std::to_string(spec.font_id) + "D");
  pcl += Esc(")s" + std::to_string(kHeaderSize) + "W") + Header(spec);
  for (int code = kFirstGlyph; code <= kLastGlyph; ++code) pcl += Character(spec, code);
  return pcl + Esc("*c5F");  // the font of the current ID is kept through resets
}

}  // namespace zeb
