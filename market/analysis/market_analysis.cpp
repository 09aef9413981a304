/*
 * Runs each analysis on the same input and gathers the results in one struct; the per-foot index
 * list is made once and shared by the time trend and the quarterly medians.
 */
#include "market/analysis/market_analysis.h"

namespace zeb::analysis {

const PairedRate* Analysis::Paired(int variable) const {
  for (const PairedRate& p : paired)
    if (p.variable == variable) return &p;
  return nullptr;
}

Analysis Analyze(const AnalysisInput& input) {
  Analysis out;
  out.sales = input.sales.size();
  for (size_t i = 0; i < input.sales.size(); ++i) {
    // An empty `excluded` leaves nothing out; otherwise it needs one entry per sale.
    if (!input.excluded.empty() && input.excluded[i]) {
      ++out.excluded;
      continue;
    }
    const int32_t day = input.sales[i].closed_day;
    // An undated sale still counts in `sales` but must not set the range, where 0 means no date
    // found yet.
    if (day <= 0) continue;
    if (out.first_day == 0 || day < out.first_day) out.first_day = day;
    if (day > out.last_day) out.last_day = day;
  }
  out.regression = FitPriceRegression(input.sales, input.effective_day, input.excluded);
  const std::vector<size_t> per_foot = PerFootSales(input.sales, input.excluded);
  out.trend = FitTimeTrend(input.sales, per_foot, input.effective_day);
  out.quarters = QuarterlyMedians(input.sales, per_foot);
  out.periods = MarketConditions(input.sales, input.excluded, input.effective_day);
  out.paired = PairedSales(input.sales, input.excluded, input.effective_day);
  out.reconciliation = Reconcile(input.grid);
  return out;
}

}  // namespace zeb::analysis
