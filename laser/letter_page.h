// The transmittal letter in the fixed font, without a form, or the user's
// zeblettr.tpl in its place.
#pragma once

#include "laser/addendum_job.h"
#include "laser/printer_output.h"

namespace zeb {

// Skipped entirely when the letter's 1000-byte work buffer cannot be had.
void PrintLetterPage(LaserPrinter& printer, int copies, AddendumJob& job);

}  // namespace zeb
