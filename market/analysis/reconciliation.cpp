/*
 * Reduces the grid's comparables to summary figures in one pass that gathers prices, weights and
 * the least adjusted column, then derives the statistics from what was kept. Skipped columns
 * affect none of them, and an empty result returns before any division.
 */
#include "market/analysis/reconciliation.h"

#include <algorithm>

#include "market/analysis/market_trend.h"

namespace zeb::analysis {

Reconciliation Reconcile(const std::vector<GridComparable>& comparables) {
  Reconciliation out;
  std::vector<double> values;
  double weighted = 0, weights = 0, least_gross = 0;
  for (const GridComparable& c : comparables) {
    if (c.adjusted_price <= 0 || c.sales_price <= 0) continue;
    values.push_back(c.adjusted_price);
    // A comparable needing no adjustment at all weighs as one of a dollar.
    const double weight = 1.0 / std::max(c.gross_adjustment, 1.0);
    weighted += weight * c.adjusted_price;
    weights += weight;
    // Zero in least_adjusted means none chosen yet, so comparable numbers must not be 0. The
    // strict comparison keeps the earlier column on a tie.
    if (out.least_adjusted == 0 || c.gross_adjustment < least_gross) {
      out.least_adjusted = c.number;
      least_gross = c.gross_adjustment;
      out.least_gross_percent = c.gross_adjustment / c.sales_price * 100.0;
    }
  }
  out.count = values.size();
  if (values.empty()) {
    out.message = "No comparable of the grid has an adjusted price.";
    return out;
  }
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  out.low = *low;
  out.high = *high;
  double sum = 0;
  for (double v : values) sum += v;
  out.mean = sum / double(values.size());
  out.median = Median(values);
  out.weighted_mean = weighted / weights;
  out.spread = out.high - out.low;
  out.spread_percent = out.spread / out.median * 100.0;
  return out;
}

}  // namespace zeb::analysis
