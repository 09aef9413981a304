// The comparable photograph addendum: three comparables a page with their
// price, date, age, rooms, living area and value indication from the
// comparables' blocks of merge lines.
#pragma once

#include "laser/addendum_job.h"
#include "laser/printer_output.h"

namespace zeb {

// The first merge line of comparable n's block of 21 lines (n = 1 to 6).
int CompBlockStart(int n);

// Whether comparables 4, 5 and 6 all have an empty first line: then their
// page is not printed.
bool CompsFourToSixEmpty(const MergeTable& merge);

// Comparables `first` to first + 2 (first is 1 or 4). For 4 to 6 nothing
// at all is sent when CompsFourToSixEmpty.
void PrintCompPhotoPage(LaserPrinter& printer, int copies, const AddendumJob& job, int first);

}  // namespace zeb
