#include "parent/soft_font.h"

#include <gtest/gtest.h>

#include <string>

#include "parent/bitmap_glyphs.h"
#include "parent/soft_font_download_test.h"

namespace zeb {
namespace {

constexpr SoftFontSpec kFixed{7001, "TEST FIXED", 3, 277, false, 100, 167, 0, 4, 24, 0};
constexpr SoftFontSpec kProportionalBold{7002, "TEST PROP BOLD", 125, 21, true, 36, 132, 3, 2, 20, 1};

// The dot (x, y) of a downloaded character's bitmap.
bool Ink(const std::string& character, int x, int y) {
  const int width = BigU16(character, 10);
  const size_t row_bytes = size_t(width + 7) / 8;
  return (uint8_t(character[16 + size_t(y) * row_bytes + size_t(x / 8)]) >> (7 - x % 8)) & 1;
}

TEST(SoftFontTest, HeaderCarriesTheCharacteristicsPagesSelectBy) {
  for (const SoftFontSpec& spec : {kFixed, kProportionalBold}) {
    SCOPED_TRACE(spec.name);
    const std::vector<DownloadedFont> fonts = ParseDownloads(BitmapSoftFont(spec));
    ASSERT_EQ(fonts.size(), 1u);
    const std::string& h = fonts[0].header;
    EXPECT_EQ(fonts[0].id, spec.font_id);
    EXPECT_TRUE(fonts[0].permanent);
    ASSERT_EQ(h.size(), 64u);
    EXPECT_EQ(BigU16(h, 0), 64);
    EXPECT_EQ(h[2], 0);                                 // bitmap font format
    EXPECT_EQ(h[13], spec.proportional ? 1 : 0);        // spacing
    EXPECT_EQ(BigU16(h, 14), spec.symbol_set);
    EXPECT_EQ(BigU16(h, 16), spec.pitch_quarter_dots);
    EXPECT_EQ(BigU16(h, 18), spec.height_quarter_dots);
    EXPECT_EQ(h[23], 0);                                // upright
    EXPECT_EQ(h[24], spec.stroke_weight);
    EXPECT_EQ(uint8_t(h[26]) << 8 | uint8_t(h[25]), spec.typeface);
    EXPECT_EQ(h.substr(48, spec.name.size()), spec.name);
  }
}

// Every character blank to "~" is there, as a class 1 bitmap whose dots
// are the glyph table's, scaled; its advance is the one text is measured by.
TEST(SoftFontTest, CharactersAreTheGlyphTableScaled) {
  for (const SoftFontSpec& spec : {kFixed, kProportionalBold}) {
    SCOPED_TRACE(spec.name);
    const DownloadedFont font = ParseDownloads(BitmapSoftFont(spec)).at(0);
    ASSERT_EQ(font.characters.size(), size_t(kLastGlyph - kFirstGlyph + 1));
    for (const auto& [code, c] : font.characters) {
      SCOPED_TRACE(code);
      ASSERT_GE(c.size(), 16u);
      EXPECT_EQ(c[0], 4);   // LaserJet format
      EXPECT_EQ(c[2], 14);  // descriptor size
      EXPECT_EQ(c[3], 1);   // uncompressed bitmap
      const int width = BigU16(c, 10), height = BigU16(c, 12);
      EXPECT_EQ(c.size(), 16 + size_t(width + 7) / 8 * size_t(height));
      EXPECT_EQ(BigI16(c, 14), 4 * SoftFontAdvance(spec, code));
      EXPECT_LE(BigI16(c, 6) + width, SoftFontAdvance(spec, code));
      if (code == ' ') continue;
      EXPECT_EQ(BigI16(c, 8), spec.cap_height_dots);
      // The first inked table column starts the bitmap of a proportional
      // glyph; a fixed one keeps all five columns.
      int first = 0;
      while (spec.proportional && GlyphColumn(code, first) == 0) ++first;
      for (int y = 0; y < height; ++y) {
        const int row = y * kGlyphRowsAboveBaseline / spec.cap_height_dots;
        for (int x = 0; x + spec.bold_dots < width; x += spec.column_dots) {
          const bool table = (GlyphColumn(code, first + x / spec.column_dots) >> row) & 1;
          if (table) {
            EXPECT_TRUE(Ink(c, x, y)) << x << "," << y;
          } else if (spec.bold_dots == 0) {
            EXPECT_FALSE(Ink(c, x, y)) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(SoftFontTest, FixedFontsAdvanceByPitchProportionalOnesByGlyph) {
  EXPECT_EQ(SoftFontTextWidth(kFixed, "iiii"), 100);
  EXPECT_EQ(SoftFontTextWidth(kFixed, "MMMM"), 100);
  EXPECT_LT(SoftFontTextWidth(kProportionalBold, "iiii"), SoftFontTextWidth(kProportionalBold, "MMMM"));
  EXPECT_EQ(SoftFontTextWidth(kProportionalBold, "\x7F\x01"), 0);
}

}  // namespace
}  // namespace zeb
