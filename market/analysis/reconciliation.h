// The reconciliation of the grid's indicated values: the adjusted sales
// prices of comparables 1-6, their range, mean, median, the mean weighted
// by the inverse of each comparable's gross adjustment, the spread, and
// the comparable that needed the least adjustment.
#pragma once

#include <string>
#include <vector>

namespace zeb::analysis {

struct GridComparable {
  int number = 0;          // 1-6
  double sales_price = 0;  // 0: the column is empty
  double adjusted_price = 0;
  double gross_adjustment = 0;  // sum of the adjustments' sizes
};

struct Reconciliation {
  size_t count = 0;
  double low = 0, high = 0, mean = 0, median = 0, weighted_mean = 0;
  double spread = 0, spread_percent = 0;  // high - low, and of the median
  int least_adjusted = 0;                 // comparable number
  double least_gross_percent = 0;         // its gross adjustment, % of its price
  std::string message;                    // when nothing could be reconciled
};

// Columns without a positive adjusted price are not counted.
Reconciliation Reconcile(const std::vector<GridComparable>& comparables);

}  // namespace zeb::analysis
