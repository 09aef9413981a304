// The page F7 prints on a printer that is not a laser printer: the
// borrower, address, city line and client of the main screen as plain
// text, then empty lines to the end of the page.
#pragma once

#include "laser/heading_fields.h"
#include "laser/printer_output.h"

namespace zeb {

// Each of the four lines starts with `left_margin` blanks (at most 19; a
// negative margin counts as 0). After them comes one empty line for each
// line number from 7 to `page_length`, both included. The page is
// bracketed by the printer's initialization and reset and flushed before
// the reset.
void PrintPlainHeadingPage(LaserPrinter& printer, const HeadingFields& heading, int left_margin,
                           int page_length);

}  // namespace zeb
