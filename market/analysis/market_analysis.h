// The whole analysis of a set of sales for one report: the price
// regression, the time trend and quarterly medians, the market conditions
// by period, the paired sales and the reconciliation of the grid.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "market/analysis/market_trend.h"
#include "market/analysis/paired_sales.h"
#include "market/analysis/price_regression.h"
#include "market/analysis/reconciliation.h"
#include "market/analysis/sale.h"

namespace zeb::analysis {

struct AnalysisInput {
  std::vector<Sale> sales;
  int32_t effective_day = 0;  // Julian
  std::vector<GridComparable> grid;
  std::vector<bool> excluded;  // per sale: left out by the user (outliers)
};

struct Analysis {
  size_t sales = 0, excluded = 0;
  int32_t first_day = 0, last_day = 0;  // closed dates of the sales used
  PriceRegression regression;
  TimeTrend trend;
  std::vector<QuarterMedian> quarters;
  std::array<Period, 3> periods;
  std::vector<PairedRate> paired;
  Reconciliation reconciliation;

  const PairedRate* Paired(int variable) const;
};

Analysis Analyze(const AnalysisInput& input);

}  // namespace zeb::analysis
