// What the market-data module calls of the comparable sales database: the
// browse on Alt-F2 and the save offer at the module's end. Both work on the
// module's own copy of the report (the comparable-database IDs live there)
// and on its column-changed flags (subject, comparables 4, 5, 6).
#pragma once

#include <array>

#include "market/report/report_image.h"

namespace zeb::comps {

using ColumnFlags = std::array<bool, 4>;

// Searches, lists, prints and posts comparables into grid columns 1-3 of
// `report`; returns the mask of the columns posted into (bit 0, 1, 2).
int BrowseComps(ReportView report, ColumnFlags& column_changed);

// Offers to store the subject and the changed comparables in the comp file.
void SaveReportComps(ReportView report, ColumnFlags& column_changed);

}  // namespace zeb::comps
