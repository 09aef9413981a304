// The title page on form 1300, or the user's zebtitle.tpl in its place.
#pragma once

#include "laser/addendum_job.h"
#include "laser/printer_output.h"

namespace zeb {

void PrintTitlePage(LaserPrinter& printer, int copies, AddendumJob& job);

}  // namespace zeb
