// Bitmap soft fonts as a LaserJet takes them: a font header (Esc)s#W) and
// character downloads (Esc*c#E then Esc(s#W). Multi-byte numbers in both
// are big-endian. Only bitmap fonts are drawn; a scalable font header is
// kept as a description so that the font can still be selected.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zeb::pcl {

// One downloaded character: a 1-bit raster, rows of whole bytes, most
// significant bit leftmost. Offsets and advance are in dots (1/300 inch).
struct Glyph {
  int left_offset = 0;  // from the cursor to the raster's left edge
  int top_offset = 0;   // from the baseline up to the raster's top row
  int width = 0, height = 0;
  double advance = 0;   // dots (the header's delta x is in quarter dots)
  std::vector<uint8_t> rows;  // height x ((width + 7) / 8) bytes
  int stride() const { return (width + 7) / 8; }
  bool Ink(int x, int y) const { return rows[size_t(y * stride() + x / 8)] & (0x80 >> (x % 8)); }
};

struct SoftFont {
  bool bitmap = true;     // header format 0 (or 20); scalable headers are not drawn
  bool permanent = false; // survives a printer reset
  int symbol_set = 0;
  int spacing = 0;        // 0 fixed, 1 proportional
  double pitch = 0;       // characters per inch
  double height = 0;      // points
  int style = 0, weight = 0, typeface = 0;
  int baseline = 0;       // dots from the cell top
  int first_code = 0, last_code = 255;
  std::array<std::shared_ptr<const Glyph>, 256> glyphs{};
  size_t bytes = 0;       // memory the glyphs take, for the printer's limit
};

// Reads a font header. Returns nothing for a header too short to hold the
// fields every format has (64 bytes for a bitmap font).
std::optional<SoftFont> ReadFontHeader(std::span<const uint8_t> data);

// Reads a character download for a bitmap font. Returns nothing for a
// descriptor of another format, a size that does not fit the data, or a
// raster over kMaxGlyphSide dots on a side. Continuation blocks (class 1 or
// 2 descriptors split over several downloads) are not taken: a LaserJet
// rejects characters it cannot hold, and so do we.
std::optional<Glyph> ReadCharacter(std::span<const uint8_t> data);

constexpr int kMaxGlyphSide = 4096;

}  // namespace zeb::pcl
