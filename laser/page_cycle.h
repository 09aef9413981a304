// The page cycle every laser addendum is printed through: the printer
// setup's initialization, each copy's page followed by a form feed, the
// delay after page and the overlay switched off, then the setup's reset.
#pragma once

#include <functional>

#include "laser/printer_output.h"

namespace zeb {

// Writes one copy's page (form selection, fonts, texts; no form feed).
// Returns false when it had nothing to print: then no form feed is sent
// and there is no delay, but the overlay is still switched off.
using PageBody = std::function<bool(PrinterOutput& out)>;

// Prints `copies` copies of the page; copies of 0 or less print none but
// still initialize and reset the printer.
void PrintPageCopies(LaserPrinter& printer, int copies, const PageBody& body);

// One copy without the bracket: the page, form feed, flush, delay, overlay
// off, flush.
void PrintPage(LaserPrinter& printer, const PageBody& body);

}  // namespace zeb
