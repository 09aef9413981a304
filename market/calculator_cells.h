// The calculators of the grid cells, run as the user enters or leaves
// them: days old and the time adjustment on the date row, the site
// adjustment, the age-life proposal, and the unit adjustments of page 2.
// Each calculator that fills its cell leaves the showing and the totals to
// the page. Columns are k = 0-2.
#pragma once

#include <span>

#include "market/grid_field.h"
#include "market/market_session.h"

namespace zeb {

// Row 23 shows how old the column's sale is, when both dates are known.
// Returns whether the line was shown.
bool ShowDaysOld(MarketSession& session, int k);

// The calculator of `cell` of column k (the date-of-sale or site/view
// adjustment, or a unit row of page 2) when it holds "/" and its input;
// returns whether the cell was filled.
bool RunCalculator(MarketSession& session, int k, ReportField cell);

// The age adjustment cell: the age-life proposal on row 23 while the cell
// is edited; F2 posts it into the cell and recomputes the column.
void EditAgeAdjustment(MarketSession& session, std::span<const GridField> fields, int field,
                       int start);

}  // namespace zeb
