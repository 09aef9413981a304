/*
 * Fits sale price on the variables that can be read and reports what was left out and why.
 * ReadableVariables first settles which variables enter, then sales lacking one of them are set
 * aside, and the rest become the rows of the least-squares fit. A fit that cannot go ahead returns
 * early with `fitted` false and a message, keeping the lists gathered so far. Row r of the matrix
 * is sale `used[r]` and column k is variable `vars[k]`; the results are mapped back through both.
 */
#include "market/analysis/price_regression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "market/analysis/least_squares.h"
#include "market/analysis/t_distribution.h"

namespace zeb::analysis {
namespace {

// Standardized residuals beyond this, or a Cook's distance beyond 4 / n
// with a residual beyond kCookResidual, mark a sale as standing out.
constexpr double kOutlierResidual = 3.0, kCookResidual = 2.5;

// The format must take exactly two size_t values; a longer text is cut to the buffer.
std::string Text(const char* format, size_t a, size_t b) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Which variables enter: those read in enough of the usable sales.
std::vector<int> ReadableVariables(const std::vector<Sale>& sales,
                                   const std::vector<size_t>& usable, int32_t effective_day,
                                   std::vector<DroppedVariable>& dropped) {
  std::vector<int> vars;
  for (int v = 0; v < kVariables; ++v) {
    // Months are counted from the effective date, so without one the variable is dropped whatever
    // the sales hold.
    if (v == kMonths && effective_day <= 0) {
      dropped.push_back({v, "no effective date"});
      continue;
    }
    size_t read = 0;
    for (size_t i : usable) read += FigureAt(sales[i], v, effective_day).has_value();
    if (double(read) >= kMinimumReadShare * double(usable.size()) && read > 0) {
      vars.push_back(v);
    } else {
      dropped.push_back({v, Text("read in %zu of %zu sales", read, usable.size())});
    }
  }
  return vars;
}

std::string TooFew(size_t sales, size_t variables) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu sales for %zu variables: at least %zu are needed; nothing fitted.", sales,
                variables, variables + kSalesPerFitAbove);
  return text;
}

std::string MissingReason(int v) { return std::string(VariableName(v)) + " not read"; }

void FillOutliers(PriceRegression& out, const LeastSquares& fit) {
  const double s = fit.ResidualSe();
  // An exact fit has no residual spread to divide by.
  if (s <= 0) return;
  const double p = double(fit.kept.size() + 1), n = double(out.used.size());
  for (size_t r = 0; r < out.used.size(); ++r) {
    const double h = fit.leverage(Eigen::Index(r));
    // At a leverage of 1 the fit passes through the sale itself, and 1 - h below would divide by
    // zero.
    if (h >= 1.0 - 1e-9) continue;
    const double std_residual = fit.residuals(Eigen::Index(r)) / (s * std::sqrt(1.0 - h));
    // With a standardized residual of 2.6, h = 0.2 and p = 4, this is 6.76 / 4 * 0.25 = 0.42.
    // Among 40 sales the limit is 4 / 40 = 0.1, so the sale stands out although 2.6 is under 3.
    const double cooks = std_residual * std_residual / p * h / (1.0 - h);
    const bool stands_out = std::fabs(std_residual) > kOutlierResidual ||
                            (cooks > 4.0 / n && std::fabs(std_residual) > kCookResidual);
    if (stands_out) out.outliers.push_back({out.used[r], std_residual, cooks});
  }
  std::sort(out.outliers.begin(), out.outliers.end(), [](const Outlier& a, const Outlier& b) {
    return std::fabs(a.std_residual) > std::fabs(b.std_residual);
  });
}

}  // namespace

// Pass -1 for the intercept. The result is null for a variable that was not fitted, and otherwise
// points into `coefficients`, so it lasts only while that vector is unchanged.
const Coefficient* PriceRegression::Find(int variable) const {
  for (const Coefficient& c : coefficients)
    if (c.variable == variable) return &c;
  return nullptr;
}

PriceRegression FitPriceRegression(const std::vector<Sale>& sales, int32_t effective_day,
                                   const std::vector<bool>& excluded) {
  PriceRegression out;
  std::vector<size_t> usable;
  for (size_t i = 0; i < sales.size(); ++i) {
    if (!excluded.empty() && excluded[i]) continue;
    if (sales[i].price <= 0) {
      out.left_out.push_back({i, "no price"});
      continue;
    }
    usable.push_back(i);
  }
  if (usable.empty()) {
    out.message = "No sales with a price to fit.";
    return out;
  }
  // Variables are chosen before sales are set aside, so that one seldom read is dropped rather
  // than costing the fit the many sales that lack it.
  const std::vector<int> vars = ReadableVariables(sales, usable, effective_day, out.dropped);
  for (size_t i : usable) {
    int missing = -1;
    for (int v : vars)
      if (!FigureAt(sales[i], v, effective_day)) {
        missing = v;
        break;
      }
    if (missing >= 0) {
      out.left_out.push_back({i, MissingReason(missing)});
    } else {
      out.used.push_back(i);
    }
  }
  // Sales without a price were listed in an earlier pass than those missing a figure, so the two
  // runs are merged into sale order.
  std::sort(out.left_out.begin(), out.left_out.end(),
            [](const LeftOutSale& a, const LeftOutSale& b) { return a.sale < b.sale; });
  out.n = out.used.size();
  if (vars.empty()) {
    out.message = "No variable could be read in enough sales; nothing fitted.";
    return out;
  }
  if (out.n < 2) {
    out.message = "Too few sales to fit.";
    return out;
  }
  Eigen::MatrixXd x(Eigen::Index(out.n), Eigen::Index(vars.size()));
  Eigen::VectorXd y(Eigen::Index(out.n));
  // Each figure read here has a value, because a sale reaches `used` only with all of `vars`
  // present.
  for (size_t r = 0; r < out.n; ++r) {
    const Sale& sale = sales[out.used[r]];
    y(Eigen::Index(r)) = sale.price;
    for (size_t k = 0; k < vars.size(); ++k)
      x(Eigen::Index(r), Eigen::Index(k)) = *FigureAt(sale, vars[k], effective_day);
  }
  // Columns that never change are dropped by the fit, so they do not raise the number of sales
  // needed.
  size_t varying = 0;
  for (Eigen::Index k = 0; k < x.cols(); ++k) varying += !(x.col(k).array() == x(0, k)).all();
  if (varying == 0) {
    out.message = "No variable varies among these sales; nothing fitted.";
    return out;
  }
  if (out.n < varying + kSalesPerFitAbove) {
    out.message = TooFew(out.n, varying);
    return out;
  }
  if ((y.array() == y(0)).all()) {
    out.message = "Every sale has the same price; nothing fitted.";
    return out;
  }
  const LeastSquares fit = FitLeastSquares(x, y);
  for (const DroppedColumn& d : fit.dropped) {
    // Both `column` and `like` are matrix columns and must go through `vars`, which may have
    // skipped some variables.
    const int v = vars[size_t(d.column)];
    out.dropped.push_back(
        {v, d.constant ? std::string("does not vary")
                       : "collinear with " + std::string(VariableName(vars[size_t(d.like)]))});
  }
  std::sort(
      out.dropped.begin(), out.dropped.end(),
      [](const DroppedVariable& a, const DroppedVariable& b) { return a.variable < b.variable; });
  if (out.n < fit.kept.size() + kSalesPerFitAbove || fit.df <= 0) {
    out.message = TooFew(out.n, fit.kept.size());
    return out;
  }
  out.fitted = true;
  out.df = fit.df;
  // The 0.975 quantile leaves 2.5% in each tail, which makes the intervals 95%.
  const double t = StudentTQuantile(0.975, fit.df);
  auto add = [&](int variable, double estimate, double se) {
    out.coefficients.push_back({variable, estimate, se, estimate - t * se, estimate + t * se});
  };
  add(-1, fit.intercept, fit.intercept_se);
  for (size_t k = 0; k < fit.kept.size(); ++k)
    add(vars[size_t(fit.kept[k])], fit.estimate[k], fit.std_error[k]);
  out.r_squared = fit.RSquared();
  out.adjusted_r_squared = fit.AdjustedRSquared();
  out.residual_se = fit.ResidualSe();
  // Outliers are only listed; the coefficients above still include them.
  FillOutliers(out, fit);
  return out;
}

}  // namespace zeb::analysis
