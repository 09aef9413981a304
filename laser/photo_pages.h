// The photograph addenda of the subject: the subject photograph page with
// its fixed captions, and the extra photograph page with the user's.
#pragma once

#include <array>
#include <string>

#include "laser/addendum_job.h"
#include "laser/printer_output.h"

namespace zeb {

// Two caption lines for each of three photographs, 30 characters each;
// kept for the whole run.
using ExtraPhotoCaptions = std::array<std::string, 6>;

void PrintSubjectPhotoPage(LaserPrinter& printer, int copies, const AddendumJob& job);
void PrintExtraPhotoPage(LaserPrinter& printer, int copies, const AddendumJob& job,
                         const ExtraPhotoCaptions& captions);

// The start of every photograph page: form 1302 (1307 with the photo
// layout), the corner, and "PHOTOGRAPH ADDENDUM" in the heading font.
void PhotoPageTitle(PrinterOutput& out, bool photo_switch);

}  // namespace zeb
