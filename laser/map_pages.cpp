// Sketch and map pages: form 1305 or 1301, a title, the heading block.
#include "laser/map_pages.h"

#include "laser/page_cycle.h"
#include "laser/page_heading.h"
#include "laser/pcl_writer.h"

namespace zeb {
namespace {

// A map page: form 1301 (from the top left corner when `corner`), the
// title in the heading font, the heading block.
void PrintMapPage(LaserPrinter& printer, int copies, const AddendumJob& job, bool corner,
                  int title_h, std::string_view title) {
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    out.Write(FormOverlay(1301));
    if (corner) out.Write(kTopLeftCorner);
    out.Write(kPageLines);
    out.Write(kHeadingFont);
    out.Write(TextAt(title_h, 409, title));
    PageHeadingBlock(out, job.heading, false);
    return true;
  });
}

}  // namespace

void PrintSketchPage(LaserPrinter& printer, int copies, const AddendumJob& job) {
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    out.Write(FormOverlay(1305));
    PageHeadingBlock(out, job.heading, false);
    return true;
  });
}

void PrintLocationMapPage(LaserPrinter& printer, int copies, const AddendumJob& job) {
  PrintMapPage(printer, copies, job, true, 2387, "LOCATION MAP");
}

void PrintFloodMapPage(LaserPrinter& printer, int copies, const AddendumJob& job) {
  PrintMapPage(printer, copies, job, true, 2537, "FLOOD MAP");
}

void PrintSitePlanPage(LaserPrinter& printer, int copies, const AddendumJob& job) {
  PrintMapPage(printer, copies, job, false, 2537, "SITE PLAN");
}

}  // namespace zeb
