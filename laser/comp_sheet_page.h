// The comparable sheet on form 99: two identical halves of labels, report
// image fields and report comments, or the user's zebcomp.tpl in its place.
#pragma once

#include "laser/addendum_job.h"
#include "laser/printer_output.h"

namespace zeb {

// The printer is reset after every copy; a further copy initializes it
// again, so that each copy goes to the setup's device.
void PrintCompSheetPage(LaserPrinter& printer, int copies, AddendumJob& job);

}  // namespace zeb
