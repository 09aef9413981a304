/*
 * Turns a packed bitmap into one PCL byte string. RasterGraphic cuts the buffer into rows of whole
 * bytes, has each encoded as the mode asks and writes the encoded length in front of it. A delta
 * row has meaning just against the row before it, which RasterGraphic carries along as the seed.
 */
#include "platform/pcl/raster_encode.h"

#include <algorithm>

namespace zeb::pcl {

std::vector<uint8_t> PackBitsRow(std::span<const uint8_t> row) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < row.size()) {
    size_t run = 1;
    while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
    if (run >= 3) {
      // A run of 3 gives -2, sent as 0xFE; the cap of 128 gives -127, sent as 0x81.
      out.push_back(uint8_t(int8_t(1 - int(run))));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // Literal bytes up to the next run of three.
    size_t end = i;
    // No run of three starts at i here, so end moves at least one byte and the count below cannot
    // wrap.
    while (end < row.size() && end - i < 128) {
      if (end + 2 < row.size() && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
      ++end;
    }
    out.push_back(uint8_t(end - i - 1));
    out.insert(out.end(), row.begin() + std::ptrdiff_t(i), row.begin() + std::ptrdiff_t(end));
    i = end;
  }
  return out;
}

std::vector<uint8_t> DeltaRow(std::span<const uint8_t> row, std::span<const uint8_t> seed) {
  std::vector<uint8_t> out;
  size_t at = 0;  // the byte after the last one replaced
  size_t i = 0;
  while (i < row.size()) {
    if (i < seed.size() && row[i] == seed[i]) {
      ++i;
      continue;
    }
    size_t count = 0;
    while (i + count < row.size() && count < 8 &&
           (i + count >= seed.size() || row[i + count] != seed[i + count])) {
      ++count;
    }
    size_t offset = i - at;
    // Count less one in the top three bits, offset in the low five. For 2 bytes after a gap of 300
    // this is 0x3F, and the other 269 follow as 255 and 14.
    out.push_back(uint8_t(((count - 1) << 5) | std::min<size_t>(offset, 31)));
    if (offset >= 31) {
      offset -= 31;
      while (offset >= 255) {
        out.push_back(255);
        offset -= 255;
      }
      // Sent even when 0, since a 31 or a 255 before it promises another offset byte.
      out.push_back(uint8_t(offset));
    }
    out.insert(out.end(), row.begin() + std::ptrdiff_t(i), row.begin() + std::ptrdiff_t(i + count));
    i += count;
    at = i;
  }
  return out;
}

std::string RasterGraphic(std::span<const uint8_t> rows, int width, int height, int resolution,
                          int mode) {
  const size_t stride = size_t(std::max(0, (width + 7) / 8));
  std::string out = "\x1B*t" + std::to_string(resolution) + "R\x1B*r" + std::to_string(width) +
                    "S\x1B*r1A\x1B*b" + std::to_string(mode) + "M";
  std::vector<uint8_t> seed(stride, 0);
  for (int y = 0; y < height && (size_t(y) + 1) * stride <= rows.size(); ++y) {
    std::span<const uint8_t> row = rows.subspan(size_t(y) * stride, stride);
    std::vector<uint8_t> data;
    if (mode == 3) {
      // Trailing zeros are not trimmed in this mode: a byte left out keeps the seed's value, not
      // white.
      data = DeltaRow(row, seed);
      seed.assign(row.begin(), row.end());
    } else {
      size_t used = row.size();
      while (used > 0 && row[used - 1] == 0) --used;  // the printer fills the rest with white
      data = mode == 2 ? PackBitsRow(row.first(used)) : std::vector<uint8_t>(row.begin(), row.begin() + std::ptrdiff_t(used));
    }
    out += "\x1B*b" + std::to_string(data.size()) + "W";
    out.append(data.begin(), data.end());
  }
  return out + "\x1B*rB";
}

}  // namespace zeb::pcl
