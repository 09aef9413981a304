// The arithmetic of one grid column run from the screens: the results are
// recomputed in the report copy and, when a grid page is on the screen,
// shown there at once. Columns are k = 0-2 (comparables 4-6).
#pragma once

#include <cstdint>
#include <string_view>

#include "market/market_session.h"

namespace zeb {

// ComputeTotals for column k; on a grid page the six result cells are
// shown, the percentages highlighted from 25 % gross and 15 % net.
void RecomputeColumn(MarketSession& session, int k);
void RecomputeAllColumns(MarketSession& session);

// ComputeGlaAdjustment for column k; shown on grid page 2.
void RecomputeLivingAreaAdjustment(MarketSession& session, int k);

// The price per square foot of column k from its price and living area
// (left as it was without a positive area); shown on grid page 1.
void RecomputePricePerSquareFoot(MarketSession& session, int k);

// Shows the six result cells of column k as they stand (on either grid
// page, where they share rows 20 and 21).
void ShowPage1Results(MarketSession& session, int k);

// The attribute of an adjustment of column k: `HighlightAttr` when it
// exceeds 10 % of the column's sales price, else `FieldAttr`.
uint8_t AdjustmentAttr(const MarketSession& session, int k, std::string_view adjustment);

}  // namespace zeb
