// The certification pages on form 1304: the standard one fills in the
// date and the appraiser's names; the alternate one first prints the text
// of ZEBCERT.DAT above them.
#pragma once

#include "laser/addendum_job.h"
#include "laser/printer_output.h"

namespace zeb {

void PrintStandardCertification(LaserPrinter& printer, int copies, const AddendumJob& job);

// Without ZEBCERT.DAT (job.files.certification empty or not readable) a
// copy sends only the overlay-off string.
void PrintAlternateCertification(LaserPrinter& printer, int copies, const AddendumJob& job);

}  // namespace zeb
