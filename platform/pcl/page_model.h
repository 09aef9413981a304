// A printed page as the interpreter leaves it and the PDF writer draws it:
// marks in the logical page of the page's orientation, in PCL units from
// the logical page's top left corner, in the order they were made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pcl/paper.h"
#include "platform/pcl/soft_font.h"

namespace zeb::pcl {

enum class Family { kRoman, kSans, kMono };

// A built-in scalable face at a size: size_x and size_y are the em in
// points across and along the line (they differ when a fixed-pitch font is
// set to a pitch its height does not give).
struct FaceKey {
  Family family = Family::kMono;
  bool bold = false;
  bool italic = false;
  double size_x = 12, size_y = 12;
  bool operator<(const FaceKey& o) const;
  bool operator==(const FaceKey& o) const = default;
};

// Characters of one built-in face on one baseline. A hidden run stands
// under the bitmap characters of a soft font: not seen, but there for the
// PDF's text search and copy.
struct TextRun {
  FaceKey face;
  bool hidden = false;
  double y = 0;  // the baseline
  struct Placed {
    char32_t character;
    double x;
  };
  std::vector<Placed> characters;
};

// A downloaded bitmap character, its raster's top left corner at (x, y).
struct GlyphMark {
  double x = 0, y = 0;
  std::shared_ptr<const Glyph> glyph;
};

// Rules, filled rectangles and underlines. Level: 0-100 percent black for
// shading and solid black (100); white erases; hatch is a cross-hatch
// pattern 1-6 drawn in black lines.
struct AreaFill {
  double x = 0, y = 0, width = 0, height = 0;
  enum Kind { kShade, kWhite, kHatch } kind = kShade;
  int level = 100;
};

// A raster graphic: rows of 1-bit pixels at `resolution` dots per inch,
// most significant bit leftmost, a set bit black; its top left corner at
// (x, y). White pixels leave what is under them, as the printer's
// transparent source does.
struct RasterImage {
  double x = 0, y = 0;
  int resolution = 75;
  int width = 0, height = 0;  // pixels
  std::vector<uint8_t> rows;  // height x stride() bytes
  int stride() const { return (width + 7) / 8; }
  bool Ink(int px, int py) const { return rows[size_t(py * stride() + px / 8)] & (0x80 >> (px % 8)); }
};

struct Page {
  const Paper* paper = &LetterPaper();
  Orientation orientation = Orientation::kPortrait;
  struct Mark {
    enum Kind { kText, kGlyph, kArea, kRaster } kind;
    size_t index;  // into the vector of its kind
  };
  std::vector<Mark> order;
  std::vector<TextRun> texts;
  std::vector<GlyphMark> glyphs;
  std::vector<AreaFill> areas;
  std::vector<RasterImage> rasters;
  bool empty() const { return order.empty(); }
};

}  // namespace zeb::pcl
