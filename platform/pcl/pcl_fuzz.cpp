// Fuzzes the printer: any bytes, after the sample-shaped seeds, give pages
// within the job limits whose marks all lie at finite places, and draw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/pcl/pcl_interpreter.h"
#include "platform/pcl/pdf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zeb::pcl::PclInterpreter printer;
  printer.LimitWork(50'000);  // a small budget keeps the runs many, and still ends every loop
  printer.Feed(std::span<const uint8_t>(data, size));
  printer.EndJob();
  if (printer.pages().size() > zeb::pcl::kMaxPages) std::abort();
  for (const zeb::pcl::Page& page : printer.pages()) {
    for (const auto& run : page.texts) {
      if (!std::isfinite(run.y)) std::abort();
      for (const auto& c : run.characters) {
        if (!std::isfinite(c.x)) std::abort();
      }
    }
    for (const auto& area : page.areas) {
      if (!(area.width > 0 && area.height > 0 && std::isfinite(area.x + area.y))) std::abort();
    }
    for (const auto& raster : page.rasters) {
      if (!(raster.width > 0 && raster.height > 0 && std::isfinite(raster.x + raster.y)) ||
          raster.rows.size() != size_t(raster.height) * size_t(raster.stride())) {
        std::abort();
      }
    }
  }
  if (printer.pages().size() <= 4) zeb::pcl::WritePdf(printer.pages(), "/dev/null");
  return 0;
}
