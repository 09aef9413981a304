// A rate of the market analysis put into the grid's calculators, as if the
// appraiser had typed it: the subject's living-area adjustment per square
// foot, or "/rate" in each comparable's time, garage/carport or site/view
// adjustment, which the calculator then replaces with the amount. Each
// recomputes the columns, shows them on a grid page, and counts as a
// change of the report (RecordChanged) and of the columns it changed.
#pragma once

#include "market/market_session.h"

namespace zeb {

// Each returns the number of comparable columns whose cells changed.
int TakeLivingAreaRate(MarketSession& session, double per_square_foot);
// The time calculator takes an annual rate: 12 x the monthly percent.
int TakeTimeRate(MarketSession& session, double percent_per_month);
int TakeGarageRate(MarketSession& session, double per_stall);
// The site calculator subtracts the typed comparable's site value from the
// subject's (offset 5391): the typed value is that less the rate times
// the difference of the sites in acres (subject's lot size, the column's
// site/view text), so the adjustment is rate x difference. Columns whose
// site cannot be read are left as they are.
int TakeSiteRate(MarketSession& session, double per_acre);

}  // namespace zeb
