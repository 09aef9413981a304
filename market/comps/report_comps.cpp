#include "market/comps/report_comps.h"

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"

namespace zeb::comps {

// The comparable sales database is not linked in yet: the browse says so
// and posts nothing; the save offer stores nothing.
int BrowseComps(ReportView, ColumnFlags&) {
  ShowMessageLine("Comparable sales database is not available", settings().InputAttr);
  return 0;
}

void SaveReportComps(ReportView, ColumnFlags&) {}

}  // namespace zeb::comps
