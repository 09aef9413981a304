/*
 * Decodes downloaded font headers and characters from raw bytes into SoftFont and Glyph values.
 * Both readers check the length before they touch a field and return nothing when the data can't
 * be used. ReadCharacter leaves a raster of packed rows whichever of the two encodings it came in,
 * copying class 1 data and sending class 2 data through ExpandRunLengths.
 */
#include "platform/pcl/soft_font.h"

namespace zeb::pcl {

namespace {

// Neither helper checks bounds; the caller must make sure that at + 1 lies within the data. The
// signed form reads FF FE as -2.
unsigned U16(std::span<const uint8_t> d, size_t at) { return unsigned(d[at]) << 8 | d[at + 1]; }
int I16(std::span<const uint8_t> d, size_t at) { return int16_t(U16(d, at)); }

// Class 2 rasters: each row is pairs of run lengths, white then black.
bool ExpandRunLengths(std::span<const uint8_t> runs, Glyph& glyph) {
  size_t at = 0;
  for (int y = 0; y < glyph.height; ++y) {
    int x = 0;
    bool black = false;
    while (x < glyph.width) {
      if (at >= runs.size()) return false;
      const int count = runs[at++];
      // A run is cut at the right edge, and the next row starts white with a fresh count. For
      // width 10, the counts 3, 4, 3 set pixels 3 to 6, making the first byte 1E.
      for (int i = 0; i < count && x < glyph.width; ++i, ++x) {
        if (black) glyph.rows[size_t(y * glyph.stride() + x / 8)] |= uint8_t(0x80 >> (x % 8));
      }
      black = !black;
    }
  }
  return true;
}

}  // namespace

std::optional<SoftFont> ReadFontHeader(std::span<const uint8_t> data) {
  if (data.size() < 64) return std::nullopt;
  SoftFont font;
  const int format = data[2];
  font.bitmap = format == 0 || format == 20;
  font.baseline = int(U16(data, 6));
  font.spacing = data[13] ? 1 : 0;
  font.symbol_set = int(U16(data, 14));
  const unsigned quarter_dot_pitch = U16(data, 16);
  // At 300 dots per inch there are 1200 quarter dots to the inch, so a pitch field of 120 means 10
  // characters per inch. Zero stays zero instead of dividing by it.
  font.pitch = quarter_dot_pitch ? 1200.0 / quarter_dot_pitch : 0;
  // Quarter dots to points: 200 is 50 dots, or 12 points.
  font.height = U16(data, 18) / 4.0 * 72.0 / 300.0;
  font.style = data[23] | (data[4] << 8);
  font.weight = int8_t(data[24]);
  // This field has its low byte first, unlike the 16-bit fields read through U16.
  font.typeface = data[25] | (data[26] << 8);
  font.first_code = int(U16(data, 36));
  font.last_code = int(U16(data, 38));
  return font;
}

std::optional<Glyph> ReadCharacter(std::span<const uint8_t> data) {
  if (data.size() < 16 || data[0] != 4 || data[1] != 0) return std::nullopt;
  const unsigned descriptor = data[2];
  const int klass = data[3];
  // The descriptor length counts from byte 2, so 14 is the least that covers the fields read
  // below, up to byte 15. The raster starts right after it, at byte 16 in that case.
  if (descriptor < 14 || data.size() < 2 + descriptor || (klass != 1 && klass != 2)) {
    return std::nullopt;
  }
  Glyph glyph;
  glyph.left_offset = I16(data, 6);
  glyph.top_offset = I16(data, 8);
  glyph.width = int(U16(data, 10));
  glyph.height = int(U16(data, 12));
  glyph.advance = I16(data, 14) / 4.0;
  // Checked before the raster is allocated: the fields could ask for 65535 dots a side, while this
  // limit keeps it to 4096 rows of 512 bytes, or 2 MB.
  if (glyph.width > kMaxGlyphSide || glyph.height > kMaxGlyphSide) return std::nullopt;
  const auto raster = data.subspan(2 + descriptor);
  const size_t size = size_t(glyph.stride()) * size_t(glyph.height);
  // The rows must start out white, since run-length expansion only sets black bits.
  glyph.rows.assign(size, 0);
  if (klass == 1) {
    // Too little data is refused, while bytes beyond the raster are ignored.
    if (raster.size() < size) return std::nullopt;
    std::copy(raster.begin(), raster.begin() + std::ptrdiff_t(size), glyph.rows.begin());
  } else if (!ExpandRunLengths(raster, glyph)) {
    return std::nullopt;
  }
  return glyph;
}

}  // namespace zeb::pcl
