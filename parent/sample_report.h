// The sample appraisal: a complete single-family report image (subject,
// comparables 1-3 in the grid, reconciliation, the ten comment sections)
// that a new user can open at once.
#pragma once

#include "market/report/report_image.h"

namespace zeb {

// Fills `report` with the sample appraisal; bytes outside its fields are
// zeroed. The same bytes every time.
void FillSampleReport(const ReportView& report);

}  // namespace zeb
