// The page cycle.
#include "laser/page_cycle.h"

#include "laser/pcl_writer.h"

namespace zeb {

void PrintPage(LaserPrinter& printer, const PageBody& body) {
  if (body(printer)) {
    printer.Write(kFormFeed);
    printer.Flush();
    printer.WaitAfterPage();
  }
  // Needed after an empty page too: its body may have selected an overlay before it found nothing
  // to print, and that would lie over the next page.
  printer.Write(kOverlayOff);
  printer.Flush();
}

void PrintPageCopies(LaserPrinter& printer, int copies, const PageBody& body) {
  printer.Initialize();
  for (int copy = 0; copy < copies; ++copy) PrintPage(printer, body);
  printer.Reset();
}

}  // namespace zeb
