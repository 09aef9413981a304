// The multiple regression of sale price on living area, age, site,
// bedrooms, baths, garage stalls and months before the effective date:
// each rate with its standard error and 95% interval, the fit's R², the
// variables dropped and the sales left out, and the sales that stand out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "market/analysis/sale.h"

namespace zeb::analysis {

struct Coefficient {
  int variable;                                           // a Variable, or -1 for the intercept
  double estimate = 0, std_error = 0, low = 0, high = 0;  // low..high: the 95% interval
};

struct DroppedVariable {
  int variable;
  std::string reason;  // "does not vary", "collinear with Living area", "read in 3 of 40 sales"
};

struct LeftOutSale {
  size_t sale;         // index into the sales
  std::string reason;  // "no price", "baths not read (\"2+\")", ...
};

struct Outlier {
  size_t sale;
  double std_residual = 0, cooks_distance = 0;
};

struct PriceRegression {
  bool fitted = false;
  std::string message;  // why nothing was fitted; empty when fitted
  size_t n = 0;
  std::vector<Coefficient> coefficients;  // the intercept first, then the variables kept
  std::vector<DroppedVariable> dropped;
  std::vector<LeftOutSale> left_out;
  std::vector<Outlier> outliers;  // sorted by size of the standardized residual
  std::vector<size_t> used;       // the sales of the fit
  double r_squared = 0, adjusted_r_squared = 0, residual_se = 0;
  int df = 0;

  const Coefficient* Find(int variable) const;
};

// A variable read in fewer than this share of the sales is dropped rather
// than leaving most sales out.
constexpr double kMinimumReadShare = 0.5;
// At least variables + this many sales for a fit.
constexpr size_t kSalesPerFitAbove = 5;

// Fits the sales not marked in `excluded` (the same length as `sales`, or
// empty) at `effective_day` (Julian; 0: no months variable).
PriceRegression FitPriceRegression(const std::vector<Sale>& sales, int32_t effective_day,
                                   const std::vector<bool>& excluded);

}  // namespace zeb::analysis
