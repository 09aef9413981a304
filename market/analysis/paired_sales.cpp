#include "market/analysis/paired_sales.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "market/analysis/market_trend.h"

namespace zeb::analysis {
namespace {

struct Tolerance {
  double alike;    // largest difference that still counts as the same
  bool relative;   // alike is a share of the larger figure
  double differs;  // smallest difference that counts as differing
};
constexpr Tolerance kTolerances[kVariables] = {
    {0.05, true, 150},   // living area
    {3, false, 5},       // age
    {0.15, true, 0.05},  // site
    {0, false, 1},       // bedrooms
    {0, false, 0.5},     // baths
    {0, false, 1},       // garage stalls
    {3, false, 3},       // months
};

bool Alike(double a, double b, const Tolerance& t) {
  const double limit = t.relative ? t.alike * std::max(std::fabs(a), std::fabs(b)) : t.alike;
  return std::fabs(a - b) <= limit + 1e-9;
}

struct Row {
  size_t sale;
  std::array<double, kVariables> x;
};

// The implied rate of `v` between two rows, when they pair on it.
std::optional<double> PairRate(const Row& a, const Row& b, int v, const std::vector<Sale>& sales) {
  for (int w = 0; w < kVariables; ++w)
    if (w != v && !Alike(a.x[size_t(w)], b.x[size_t(w)], kTolerances[w])) return std::nullopt;
  const double dx = a.x[size_t(v)] - b.x[size_t(v)];
  if (std::fabs(dx) < kTolerances[v].differs) return std::nullopt;
  return (sales[a.sale].price - sales[b.sale].price) / dx;
}

}  // namespace

std::vector<PairedRate> PairedSales(const std::vector<Sale>& sales,
                                    const std::vector<bool>& excluded, int32_t effective_day) {
  std::vector<Row> rows;
  for (size_t i = 0; i < sales.size(); ++i) {
    if ((!excluded.empty() && excluded[i]) || sales[i].price <= 0) continue;
    Row row{i, {}};
    bool whole = true;
    for (int v = 0; v < kVariables && whole; ++v) {
      const std::optional<double> f = FigureAt(sales[i], v, effective_day);
      whole = f.has_value();
      if (f) row.x[size_t(v)] = *f;
    }
    if (whole) rows.push_back(row);
  }
  // Neighborhood first, then living area: a pair is always within a run of
  // one neighborhood, and (but for the living-area pairs) within 5% of area.
  std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    const int c = sales[a.sale].neighborhood.compare(sales[b.sale].neighborhood);
    return c != 0 ? c < 0 : a.x[kLivingArea] < b.x[kLivingArea];
  });
  std::vector<PairedRate> out;
  for (int v = 0; v < kVariables; ++v) {
    std::vector<double> rates;
    for (size_t i = 0; i < rows.size() && rates.size() < kMaxPairs; ++i) {
      for (size_t j = i + 1; j < rows.size() && rates.size() < kMaxPairs; ++j) {
        if (sales[rows[j].sale].neighborhood != sales[rows[i].sale].neighborhood) break;
        // Past 5% of area (or, for area pairs, past 40%) no pair follows.
        const double reach = v == kLivingArea ? 0.4 : kTolerances[kLivingArea].alike;
        if (rows[j].x[kLivingArea] > rows[i].x[kLivingArea] * (1.0 + reach) + 1e-9) break;
        if (const std::optional<double> rate = PairRate(rows[j], rows[i], v, sales))
          rates.push_back(*rate);
      }
    }
    if (!rates.empty()) out.push_back({v, rates.size(), Median(rates)});
  }
  return out;
}

}  // namespace zeb::analysis
