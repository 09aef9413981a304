// The pages laid over a form of their own with only the page heading block:
// sketch, location map, flood map and site plan.
#pragma once

#include "laser/addendum_job.h"
#include "laser/printer_output.h"

namespace zeb {

void PrintSketchPage(LaserPrinter& printer, int copies, const AddendumJob& job);
void PrintLocationMapPage(LaserPrinter& printer, int copies, const AddendumJob& job);
void PrintFloodMapPage(LaserPrinter& printer, int copies, const AddendumJob& job);
void PrintSitePlanPage(LaserPrinter& printer, int copies, const AddendumJob& job);

}  // namespace zeb
