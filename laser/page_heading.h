// The heading block of the sketch, map and photograph pages: the file
// number (unless the photo layout is on) and the borrower, address and
// client of the main screen.
#pragma once

#include "laser/heading_fields.h"
#include "laser/printer_output.h"

namespace zeb {

void PageHeadingBlock(PrinterOutput& out, const HeadingFields& heading, bool photo_switch);

}  // namespace zeb
