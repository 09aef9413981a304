// Writes 1-bit bitmaps as PCL raster graphics, as a program that prints
// charts to a LaserJet sends them: rows compressed in mode 0 (none), 2
// (TIFF PackBits) or 3 (delta row).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zeb::pcl {

// One row in mode 2: runs of three or more equal bytes repeated, the rest
// as literal blocks of at most 128 bytes.
std::vector<uint8_t> PackBitsRow(std::span<const uint8_t> row);

// One row in mode 3 against the row before it (`seed`, of the same length):
// only the bytes that changed.
std::vector<uint8_t> DeltaRow(std::span<const uint8_t> row, std::span<const uint8_t> seed);

// A bitmap of `height` rows of `stride` bytes (most significant bit
// leftmost, a set bit black) as a raster graphic at `resolution` dots per
// inch starting at the cursor: Esc*t#R, Esc*r#S, Esc*r1A, Esc*b#M, a row
// transfer per row (trailing white bytes left off), Esc*rB. `mode` is 0, 2
// or 3; the cursor ends below the graphic at its left edge.
std::string RasterGraphic(std::span<const uint8_t> rows, int width, int height, int resolution,
                          int mode);

}  // namespace zeb::pcl
