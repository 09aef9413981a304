// Raster graphics: the resolution, start and end, the source size, the
// compression modes (0 none, 1 run-length, 2 TIFF PackBits, 3 delta row),
// row transfers and Y offsets. Rows become 1-bit images on the page.
#include <algorithm>
#include <cmath>

#include "platform/pcl/pcl_interpreter.h"

namespace zeb::pcl {

namespace {

// Mode 1: pairs of a repeat count (one less than the number of bytes) and a byte.
void DecodeRunLength(std::span<const uint8_t> in, std::vector<uint8_t>& row) {
  size_t out = 0;
  for (size_t i = 0; i + 1 < in.size() && out < row.size(); i += 2) {
    for (int n = 0; n <= in[i] && out < row.size(); ++n) row[out++] = in[i + 1];
  }
}

// Mode 2: a control byte n, then n + 1 literal bytes (n 0..127), or one
// byte repeated 1 - n times (n -1..-127); -128 does nothing.
void DecodePackBits(std::span<const uint8_t> in, std::vector<uint8_t>& row) {
  size_t out = 0, i = 0;
  while (i < in.size() && out < row.size()) {
    const int control = int8_t(in[i++]);
    if (control >= 0) {
      for (int n = 0; n <= control && i < in.size() && out < row.size(); ++n) row[out++] = in[i++];
    } else if (control != -128 && i < in.size()) {
      const uint8_t byte = in[i++];
      for (int n = 0; n < 1 - control && out < row.size(); ++n) row[out++] = byte;
    }
  }
}

// Mode 3: the row is the seed row with replacements. Each command byte
// holds the count of bytes replaced less one (top 3 bits) and their offset
// from the byte after the last replaced one (low 5 bits; 31 takes more
// offset bytes, added up while they are 255).
void DecodeDeltaRow(std::span<const uint8_t> in, std::vector<uint8_t>& row) {
  size_t at = 0, i = 0;
  while (i < in.size()) {
    const uint8_t command = in[i++];
    const size_t count = size_t(command >> 5) + 1;
    size_t offset = command & 31;
    if (offset == 31) {
      uint8_t more = 255;
      while (more == 255 && i < in.size()) {
        more = in[i++];
        offset += more;
      }
    }
    at += offset;
    for (size_t n = 0; n < count && i < in.size(); ++n, ++i, ++at) {
      if (at < row.size()) row[at] = in[i];
    }
  }
}

// The resolutions the printer has: a request between them takes the next
// higher one.
int SupportedResolution(double asked) {
  for (int dpi : {75, 100, 150}) {
    if (asked <= dpi) return dpi;
  }
  return 300;
}

}  // namespace

void PclInterpreter::RasterCommand(const PclItem& item) {
  const double v = item.value.number;
  const char g = item.group, letter = item.letter;
  if (g == 't') {
    if (letter == 'R') {
      if (!raster_.active && v > 0) raster_.resolution = SupportedResolution(v);
    } else if (letter != 'J') {  // render algorithms: one black, nothing to choose
      ++unsupported_;
    }
    return;
  }
  if (g == 'r') {
    switch (letter) {
      case 'A':
        if (raster_.active) return;
        raster_.at_cursor = int(v) == 1 || int(v) == 3;
        StartRaster();
        return;
      case 'B': EndRaster(); return;
      case 'C':
        EndRaster();
        raster_.compression = 0;
        return;
      case 'S': if (!raster_.active) raster_.source_width = std::max(0, int(v)); return;
      case 'T': if (!raster_.active) raster_.source_height = std::max(0, int(v)); return;
      case 'F': return;  // presentation: the rows run along the logical page anyway
      default: ++unsupported_; return;
    }
  }
  // Esc*b
  switch (letter) {
    case 'M':
      if (v >= 0 && v <= 3) raster_.compression = int(v);
      else ++unsupported_;
      return;
    case 'W':
    case 'V':  // one plane is the whole row of a black-and-white printer
      TransferRow(item.data);
      return;
    case 'Y':
      if (v > 0) SkipRows(int(v));
      return;
    default: ++unsupported_; return;
  }
}

bool PclInterpreter::StartRaster() {
  const LogicalPage logical = LogicalPageOf(*env_.paper, env_.orientation);
  const double pixel = kUnitsPerInch / raster_.resolution;
  raster_.active = true;
  raster_.rows = 0;
  raster_.left = raster_.at_cursor ? env_.x : 0;
  env_.x = raster_.left;
  const int room = int(std::floor((logical.width - raster_.left) / pixel + 1e-6));
  const int width = raster_.source_width > 0 ? std::min(raster_.source_width, room) : room;
  raster_.seed.assign(size_t(std::max(0, (width + 7) / 8)), 0);
  raster_.image = page_.rasters.size();
  if (width <= 0 || page_.order.size() >= kMaxMarksPerPage) {
    raster_.image = SIZE_MAX;  // nothing of it lands on the page
    return false;
  }
  RasterImage image;
  image.x = raster_.left;
  image.y = env_.y;
  image.resolution = raster_.resolution;
  image.width = width;
  page_.rasters.push_back(std::move(image));
  Mark(Page::Mark::kRaster, raster_.image);
  return true;
}

void PclInterpreter::TransferRow(std::span<const uint8_t> data) {
  if (!raster_.active) StartRaster();  // rows without a start begin one
  if (raster_.source_height > 0 && raster_.rows >= raster_.source_height) return;
  std::vector<uint8_t>& row = raster_.seed;
  if (!Budget(1 + row.size() / 16)) return;
  if (raster_.compression != 3) std::fill(row.begin(), row.end(), 0);
  switch (raster_.compression) {
    case 0: std::copy_n(data.begin(), std::min(data.size(), row.size()), row.begin()); break;
    case 1: DecodeRunLength(data, row); break;
    case 2: DecodePackBits(data, row); break;
    default: DecodeDeltaRow(data, row); break;
  }
  const double pixel = kUnitsPerInch / raster_.resolution;
  if (raster_.image != SIZE_MAX) {
    RasterImage& image = page_.rasters[raster_.image];
    // Rows past the bottom of the page are lost, as on paper.
    const bool on_page = image.y + (image.height + 1) * pixel <=
                         LogicalPageOf(*env_.paper, env_.orientation).length + 1;
    if (on_page && raster_page_bytes_ + row.size() <= kMaxRasterBytesPerPage) {
      image.rows.insert(image.rows.end(), row.begin(), row.end());
      ++image.height;
      raster_page_bytes_ += row.size();
    } else if (on_page && limit_reached_.empty()) {
      limit_reached_ = "a page holds more raster graphics than a page may take";
    }
  }
  ++raster_.rows;
  env_.y += pixel;
  ClampCursor();
}

void PclInterpreter::SkipRows(int rows) {
  if (!raster_.active) StartRaster();
  // The skipped rows are white, and the next delta row starts from white.
  std::fill(raster_.seed.begin(), raster_.seed.end(), 0);
  const int compression = raster_.compression;
  raster_.compression = 0;
  const LogicalPage logical = LogicalPageOf(*env_.paper, env_.orientation);
  const double pixel = kUnitsPerInch / raster_.resolution;
  for (int i = 0; i < rows && env_.y + pixel <= logical.length; ++i) TransferRow({});
  raster_.compression = compression;
}

void PclInterpreter::EndRaster() {
  if (!raster_.active) return;
  raster_.active = false;
  env_.x = raster_.left;
}

// A graphic that got no rows leaves no mark, wherever other marks came
// after its start.
void PclInterpreter::DropEmptyRasters() {
  const auto empty = [](const RasterImage& image) { return image.height == 0; };
  if (std::none_of(page_.rasters.begin(), page_.rasters.end(), empty)) return;
  std::vector<size_t> moved(page_.rasters.size(), SIZE_MAX);
  std::vector<RasterImage> kept;
  for (size_t i = 0; i < page_.rasters.size(); ++i) {
    if (empty(page_.rasters[i])) continue;
    moved[i] = kept.size();
    kept.push_back(std::move(page_.rasters[i]));
  }
  page_.rasters = std::move(kept);
  std::erase_if(page_.order, [&](Page::Mark& mark) {
    if (mark.kind != Page::Mark::kRaster) return false;
    mark.index = moved[mark.index];
    return mark.index == SIZE_MAX;
  });
}

}  // namespace zeb::pcl
