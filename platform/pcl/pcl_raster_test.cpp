// Raster graphics in the printer: each command and compression mode, and
// a raster page drawn into the PDF as the same bitmap drawn straight.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/pcl/pcl_interpreter.h"
#include "platform/pcl/pcl_test_support.h"
#include "platform/pcl/raster_encode.h"

namespace zeb::pcl {
namespace {

using namespace std::string_literals;

using test::PagesOf;

// A raster row as '#' (black) and '.' (white), its first `pixels` pixels.
std::string Row(const RasterImage& image, int y, int pixels) {
  std::string out;
  for (int x = 0; x < pixels && x < image.width; ++x) out += image.Ink(x, y) ? '#' : '.';
  return out;
}

constexpr double kFirstLine = 0.5 * kUnitsPerInch + 900;  // the first baseline after a reset

TEST(PclRasterTest, EachCommandAndCompressionModeGivesItsRows) {
  const struct {
    std::string job;
    int resolution;
    double x, y;  // units
    int width;    // 0: not checked
    std::vector<std::string> rows;
  } cases[] = {
      // Mode 0: the bytes as they are; a short row is white after its bytes.
      {"\x1B*t75R\x1B*r1A\x1B*b0M\x1B*b1W\xF0\x1B*b2W\x0F\x01\x1B*rB"s, 75, 0, kFirstLine, 0,
       {"####............", "....####.......#"}},
      // Mode 1: pairs of a count less one and a byte.
      {"\x1B*r1A\x1B*b1M\x1B*b2W\x01\xAA\x1B*rB"s, 75, 0, kFirstLine, 0,
       {"#.#.#.#.#.#.#.#.........", }},
      // Mode 2: a repeat of three bytes, then one literal byte.
      {"\x1B*r1A\x1B*b2M\x1B*b4W\xFE\xFF\x00\x80\x1B*rB"s, 75, 0, kFirstLine, 0,
       {"#########################......."}},
      // Mode 3: changes against the row before; an empty row repeats it.
      {"\x1B*r1A\x1B*b3M\x1B*b2W\x00\xFF\x1B*b2W\x21\x0F\x1B*b0W\x1B*rB"s, 75, 0, kFirstLine, 0,
       {"########........", "########....####", "########....####"}},
      // A Y offset skips white rows; delta rows after it start from white.
      {"\x1B*r1A\x1B*b3M\x1B*b2W\x00\xFF\x1B*b2Y\x1B*b2W\x01\x0F\x1B*rB"s, 75, 0, kFirstLine, 0,
       {"########........", "................", "................", "............####"}},
      // 300 dpi, four pixels wide by Esc*r#S, one row high by Esc*r#T.
      {"\x1B*t300R\x1B*r4S\x1B*r1T\x1B*r1A\x1B*b1W\xFF\x1B*b1W\xFF\x1B*rB"s, 300, 0, kFirstLine, 4,
       {"####"}},
      // Esc*r0A starts at the logical page's left edge, Esc*r1A at the cursor.
      {"\x1B&a720H\x1B&a0V\x1B*r0A\x1B*b1W\xFF\x1B*rB"s, 75, 0, 3600, 0, {"########"}},
      {"\x1B&a720H\x1B&a0V\x1B*r1A\x1B*b1W\xFF\x1B*rB"s, 75, 7200, 3600, 0, {"########"}},
      // Rows without a start begin a graphic; resolutions between the
      // printer's take the next higher one.
      {"\x1B*t80R\x1B*b1W\xFF"s, 100, 0, kFirstLine, 0, {"########"}},
      {"\x1B*t200R\x1B*b1W\xFF"s, 300, 0, kFirstLine, 0, {"########"}},
      // Esc*rC ends the graphic and sets compression back to none.
      {"\x1B*b2M\x1B*r1A\x1B*rC\x1B*r1A\x1B*b2W\xFF\xF0\x1B*rB"s, 75, 0, kFirstLine, 0,
       {"############...."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.job));
    const auto pages = PagesOf(c.job);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].rasters.size(), 1u);
    const RasterImage& image = pages[0].rasters[0];
    EXPECT_EQ(image.resolution, c.resolution);
    EXPECT_NEAR(image.x, c.x, 0.01);
    EXPECT_NEAR(image.y, c.y, 0.01);
    if (c.width > 0) {
      EXPECT_EQ(image.width, c.width);
    }
    ASSERT_EQ(image.height, int(c.rows.size()));
    for (size_t y = 0; y < c.rows.size(); ++y) EXPECT_EQ(Row(image, int(y), int(c.rows[y].size())), c.rows[y]) << y;
  }
}

TEST(PclRasterTest, TheCursorMovesDownARowPerRowAndTextEndsTheGraphic) {
  const auto pages = PagesOf("\x1B*t150R\x1B&a720H\x1B*r1A\x1B*b1W\xFF\x1B*b1W\xFF\x1B*b3YX"s);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].rasters.size(), 1u);
  EXPECT_EQ(pages[0].rasters[0].height, 5);
  const TextRun& run = pages[0].texts.at(0);
  EXPECT_NEAR(run.y, kFirstLine + 5 * 48, 0.01);
  EXPECT_NEAR(run.characters.at(0).x, 7200, 0.01);
  // Rows below the page are lost; a graphic without rows leaves no mark.
  const auto bottom = PagesOf("\x1B&l0E\x1B*p0x3299Y\x1B*t300R\x1B*r1A\x1B*b1W\x01\x1B*b1W\x01\x1B*b1W\x01\x1B*rB"s);
  ASSERT_EQ(bottom.size(), 1u);
  ASSERT_EQ(bottom[0].rasters.size(), 1u);
  EXPECT_EQ(bottom[0].rasters[0].height, 1);
  EXPECT_TRUE(PagesOf("\x1B*r1A\x1B*rB").empty());
}

TEST(PclRasterTest, GraphicsWithoutRowsLeaveNoMarkWhereverTheyStand) {
  // A rectangle and text after a start that got no rows, then a graphic
  // with a row: one raster on the page, the order pointing at it.
  const auto pages =
      PagesOf("\x1B*r1A\x1B*c600a30b0PA\x1B*r1A\x1B*rB\x1B*r1A\x1B*b1W\xFF\x1B*rB\x0C"s);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].rasters.size(), 1u);
  EXPECT_EQ(pages[0].rasters[0].height, 1);
  int raster_marks = 0;
  for (const Page::Mark& mark : pages[0].order) {
    if (mark.kind != Page::Mark::kRaster) continue;
    ++raster_marks;
    EXPECT_EQ(mark.index, 0u);
  }
  EXPECT_EQ(raster_marks, 1);
  // A form that leaves its graphic open: the next page's rows start a
  // graphic of that page.
  const auto overlaid = PagesOf(
      "\x1B&f1Y\x1B&f0X\x1B*r1A\x1B&f1X\x1B&f1y4XA\x0C\x1B*b1W\xFF\x0C"s);
  ASSERT_EQ(overlaid.size(), 2u);
  ASSERT_EQ(overlaid[1].rasters.size(), 1u);
  EXPECT_EQ(overlaid[1].rasters[0].height, 1);
}

TEST(PclRasterTest, EncodedRowsComeBackAsTheyWere) {
  // A bitmap with runs, literals, long white stretches and rows that repeat.
  const int width = 1203, height = 40;
  const size_t stride = (width + 7) / 8;
  std::vector<uint8_t> bitmap(stride * height, 0);
  uint32_t seed = 7;
  for (int y = 0; y < height; ++y) {
    for (size_t x = 0; x < stride; ++x) {
      seed = seed * 1103515245 + 12345;
      if (y % 7 == 3) bitmap[y * stride + x] = bitmap[(y - 1) * stride + x];
      else if (x > 40 && x < 90) bitmap[y * stride + x] = 0xFF;
      else if (x % 37 == size_t(y % 37)) bitmap[y * stride + x] = uint8_t(seed >> 13);
    }
  }
  bitmap[stride * height - 1] &= 0xE0;  // the bits past the width are white
  for (int mode : {0, 2, 3}) {
    SCOPED_TRACE(mode);
    const auto pages = PagesOf("\x1B*p0x0Y" + RasterGraphic(bitmap, width, height, 300, mode));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].rasters.size(), 1u);
    const RasterImage& image = pages[0].rasters[0];
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    EXPECT_EQ(image.rows, bitmap);
  }
}

// The raster page in the PDF, rendered at the raster's own resolution,
// against the bitmap itself set at its place on a white page: pixel for
// pixel but for the edges.
TEST(PclRasterTest, ARasterPageInThePdfIsTheBitmapDrawnStraight) {
  const int width = 300, height = 150, dpi = 300;  // one inch by half an inch
  const size_t stride = (width + 7) / 8;
  std::vector<uint8_t> bitmap(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool frame = x < 6 || y < 6 || x >= width - 6 || y >= height - 6;
      const bool bar = x >= 30 + (y / 30) * 50 && x < 60 + (y / 30) * 50;
      const bool diagonal = std::abs(x - 2 * y) < 4;
      if (frame || bar || diagonal) bitmap[y * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
    }
  }
  // One inch from the logical page's left edge (a quarter inch in on the
  // sheet), two inches below the half-inch top margin.
  const std::string job = "\x1B*p300x600Y" + RasterGraphic(bitmap, width, height, 300, 2);
  const std::string pdf = test::TempPath("raster.pdf");
  ASSERT_TRUE(RenderJobToPdf({}, test::Bytes(job), pdf).error.empty());
  const test::GreyPage page = test::RasterOf(pdf, 1, dpi);
  std::remove(pdf.c_str());
  ASSERT_EQ(page.width, 2550);
  const int left = 375, top = 750;
  int differing = 0, black = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const int bx = x - left, by = y - top;
      const bool want = bx >= 0 && by >= 0 && bx < width && by < height &&
                        (bitmap[size_t(by) * stride + size_t(bx) / 8] & (0x80 >> (bx % 8)));
      const bool got = page.pixels[size_t(y) * size_t(page.width) + size_t(x)] < 128;
      black += want;
      differing += want != got;
    }
  }
  ASSERT_GT(black, 5000);
  // poppler rounds an image's far edges outward: a column and a row more.
  EXPECT_LE(differing, width + height + 1 + black / 100) << differing << " of " << black << " black pixels differ";
}

}  // namespace
}  // namespace zeb::pcl
