// Paired sales: two sales of the set alike in everything but one feature
// (within tolerances) show what the market paid for that feature. Each
// pair gives an implied rate; their median stands beside the regression's.
#pragma once

#include <cstdint>
#include <vector>

#include "market/analysis/sale.h"

namespace zeb::analysis {

struct PairedRate {
  int variable;
  size_t pairs = 0;
  double median = 0;  // $ per unit of the variable
};

// Alike means: the same neighborhood; living area within 5%, age within
// 3 years, site within 15%, closed within 3 months, the same bedrooms,
// baths and garage stalls, for every feature but the one that differs;
// and that one differs by at least 150 sq ft, 5 years, 0.05 acre, one
// bedroom, a half bath, one stall, or 3 months. At most kMaxPairs pairs
// per feature are taken (the set is searched in living-area order).
constexpr size_t kMaxPairs = 2000;

std::vector<PairedRate> PairedSales(const std::vector<Sale>& sales,
                                    const std::vector<bool>& excluded, int32_t effective_day);

}  // namespace zeb::analysis
