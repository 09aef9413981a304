// PCL bitmap soft fonts made from the bitmap glyph table: a font header of
// format 0 and a class 1 (uncompressed) character descriptor for each
// character blank to "~", at 300 dots per inch, downloaded under a font ID
// and made permanent so that a printer reset keeps them.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

struct SoftFontSpec {
  int font_id;
  std::string_view name;     // up to 16 characters
  int typeface;              // the typeface number the pages select
  int symbol_set;            // 32 x number + letter - 64: 0U is 21, 8U 277
  bool proportional;
  int pitch_quarter_dots;    // the advance of a fixed font, the default HMI of a proportional one
  int height_quarter_dots;   // the point size: 1 point is 300/72 dots
  int stroke_weight;         // 0 medium, 3 bold
  int column_dots;           // dots per glyph table column
  int cap_height_dots;       // the seven rows above the baseline
  int bold_dots;             // extra width of every stroke
};

// The PCL that downloads the font and makes it permanent.
std::string BitmapSoftFont(const SoftFontSpec& spec);

// The advance in dots of `code` in the font.
int SoftFontAdvance(const SoftFontSpec& spec, int code);

// The printed width in dots of `text`; characters outside blank to "~"
// count 0.
int SoftFontTextWidth(const SoftFontSpec& spec, std::string_view text);

}  // namespace zeb
