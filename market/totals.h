// A comparable column's results: net and gross adjustment, their percent
// of the sales price and the adjusted price, and the price per square
// foot. They are written into the column's cells of the report image; the
// figures come back so that the grid can show and flag them.
#pragma once

#include <cstdint>

#include "market/report/report_image.h"

namespace zeb {

// Gross and net percentages from these on are shown flagged.
constexpr float kGrossPercentFlag = 25.0f, kNetPercentFlag = 15.0f;

struct ColumnTotals {
  int64_t net = 0, gross = 0;  // sums of the 24 adjustments, and of their sizes
  float gross_percent = 0, net_percent = 0;  // 0 when the price is not positive
  bool FlagGross() const { return gross_percent >= kGrossPercentFlag; }
  bool FlagNet() const { return net_percent >= kNetPercentFlag; }
};

// Recomputes grid column k (0-2): sums the extra adjustment, the nine
// page-1 and the fourteen page-2 adjustments (the whole part of each); the
// plus or minus mark becomes `AdjustmentMark` by the net's sign (both
// empty at 0); the net cell "0" or the net's size (7 asterisks beyond 7
// digits); the adjusted price price + net (empty at 0 and when the price
// cell holds no number, "N/A" say; 8 asterisks beyond 8 digits); each
// percentage cut to its whole part, empty below 1 and "**"
// from 100 on, and both empty without a positive price.
ColumnTotals ComputeTotals(ReportView report, int k);

// The column's price per square foot, "%.2f" of the sales price over the
// living area (page 2), six asterisks beyond 6 characters, empty when the
// price cell holds no number. Returns false, leaving the cell as it was,
// when the living area is not positive.
bool ComputePricePerSqFt(ReportView report, int k);

}  // namespace zeb
