/*
 * Turns closed sales into price-per-square-foot statistics over time. PerFootSales picks the
 * indices of the usable sales, and FitTimeTrend and QuarterlyMedians take that list and divide by
 * living area without checking again. MarketConditions makes its own list for each period, since a
 * sale without a living area still counts there by price. Months are counted back from the
 * effective day, so the trend's intercept is the log price per foot on that day.
 */
#include "market/analysis/market_trend.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "kit/screen/dates.h"
#include "market/analysis/least_squares.h"
#include "market/analysis/t_distribution.h"

namespace zeb::analysis {
namespace {

constexpr size_t kTrendMinimumSales = 3;

// Must hold before PerFoot is called, which reads the optional living area and divides by it.
bool HasPerFoot(const Sale& sale) {
  return sale.price > 0 && sale.closed_day > 0 && sale.figures[kLivingArea] &&
         *sale.figures[kLivingArea] > 0;
}

double PerFoot(const Sale& sale) { return sale.price / *sale.figures[kLivingArea]; }

int DaysInMonth(int year, int month) {
  return JulianDay(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) -
         JulianDay(year, month, 1);
}

}  // namespace

// Works on its own copy because nth_element reorders the values. For 4, 1, 3, 2 the upper middle
// is 3, the largest value before it is 2, and the median is 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + long(mid), values.end());
  const double upper = values[mid];
  if (values.size() % 2) return upper;
  return 0.5 * (upper + *std::max_element(values.begin(), values.begin() + long(mid)));
}

std::vector<size_t> PerFootSales(const std::vector<Sale>& sales,
                                 const std::vector<bool>& excluded) {
  std::vector<size_t> which;
  for (size_t i = 0; i < sales.size(); ++i)
    if ((excluded.empty() || !excluded[i]) && HasPerFoot(sales[i])) which.push_back(i);
  return which;
}

double MonthOf(int32_t closed_day, int32_t effective_day) {
  return -MonthsBefore(closed_day, effective_day);
}

TimeTrend FitTimeTrend(const std::vector<Sale>& sales, const std::vector<size_t>& which,
                       int32_t effective_day) {
  TimeTrend trend;
  trend.n = which.size();
  if (which.size() < kTrendMinimumSales) {
    trend.message = "Too few sales for a time trend.";
    return trend;
  }
  Eigen::MatrixXd x(Eigen::Index(which.size()), 1);
  Eigen::VectorXd y(Eigen::Index(which.size()));
  for (size_t r = 0; r < which.size(); ++r) {
    x(Eigen::Index(r), 0) = MonthOf(sales[which[r]].closed_day, effective_day);
    y(Eigen::Index(r)) = std::log(PerFoot(sales[which[r]]));
  }
  // The fit would drop a column that does not vary; catching it here gives the message that names
  // the reason.
  if ((x.array() == x(0, 0)).all()) {
    trend.message = "All sales closed on one day: no time trend.";
    return trend;
  }
  const LeastSquares fit = FitLeastSquares(x, y);
  if (fit.kept.empty() || fit.df <= 0) {
    trend.message = "Too few sales for a time trend.";
    return trend;
  }
  const double t = StudentTQuantile(0.975, fit.df);
  const double b = fit.estimate[0], se = fit.std_error[0];
  trend.fitted = true;
  trend.intercept = fit.intercept;
  trend.slope = b;
  // The slope is in logs, so expm1 turns it into a percentage: 0.005 becomes 0.501% a month. The
  // interval's ends are converted one by one and need not lie evenly about the estimate.
  trend.percent_per_month = std::expm1(b) * 100.0;
  trend.low = std::expm1(b - t * se) * 100.0;
  trend.high = std::expm1(b + t * se) * 100.0;
  return trend;
}

std::string_view TrendWord(const TimeTrend& trend) {
  if (!trend.fitted) return "-";
  if (trend.low > 0) return "increasing";
  if (trend.high < 0) return "declining";
  return "stable";
}

std::vector<QuarterMedian> QuarterlyMedians(const std::vector<Sale>& sales,
                                            const std::vector<size_t>& which) {
  std::map<int, std::vector<double>> by_quarter;
  for (size_t i : which) {
    const DateRecord date = JulianToDate(sales[i].closed_day);
    // One number per quarter keeps the map in date order: May 1998 gives 1998 * 4 + 1 = 7993,
    // which splits back into 1998 and quarter 2. A quarter without sales gets no entry.
    by_quarter[date.year * 4 + (date.month - 1) / 3].push_back(PerFoot(sales[i]));
  }
  std::vector<QuarterMedian> out;
  for (auto& [key, values] : by_quarter)
    out.push_back({key / 4, key % 4 + 1, values.size(), Median(values)});
  return out;
}

int32_t MonthsBeforeDay(int32_t effective_day, int months) {
  const DateRecord date = JulianToDate(effective_day);
  int year = date.year, month = date.month - months;
  while (month < 1) month += 12, --year;
  // The day is cut to the length of the month reached: one month before March 31, 1998 is February
  // 28.
  return JulianDay(year, month, std::min(int(date.day), DaysInMonth(year, month)));
}

std::array<Period, 3> MarketConditions(const std::vector<Sale>& sales,
                                       const std::vector<bool>& excluded, int32_t effective_day) {
  std::array<Period, 3> periods{
      {{"0-3 months", 0, 3}, {"4-6 months", 4, 6}, {"7-12 months", 7, 12}}};
  if (effective_day <= 0) return periods;
  // Each upper bound is exclusive, so the first is a day past the effective date to let in a sale
  // closed on it.
  const std::array<int32_t, 4> bounds{effective_day + 1, MonthsBeforeDay(effective_day, 3),
                                      MonthsBeforeDay(effective_day, 6),
                                      MonthsBeforeDay(effective_day, 12)};
  // The months at which the spans begin, for the absorption rate: 4-6 covers 6 - 3 = 3 months,
  // where its label's own figures would give 2.
  const std::array<int, 3> bounds_months{0, 3, 6};
  for (size_t p = 0; p < periods.size(); ++p) {
    Period& period = periods[p];
    std::vector<double> prices, per_foot;
    std::vector<size_t> trend_sales;
    for (size_t i = 0; i < sales.size(); ++i) {
      const Sale& sale = sales[i];
      if ((!excluded.empty() && excluded[i]) || sale.price <= 0 || sale.closed_day <= 0) continue;
      // Period p holds [bounds[p + 1], bounds[p]).
      if (sale.closed_day >= bounds[p] || sale.closed_day < bounds[p + 1]) continue;
      prices.push_back(sale.price);
      if (HasPerFoot(sale)) {
        per_foot.push_back(PerFoot(sale));
        trend_sales.push_back(i);
      }
    }
    period.count = prices.size();
    period.absorption = double(period.count) / double(period.to_months - bounds_months[p]);
    if (!prices.empty()) period.median_price = Median(prices);
    if (!per_foot.empty()) period.median_per_foot = Median(per_foot);
    period.trend = FitTimeTrend(sales, trend_sales, effective_day);
  }
  return periods;
}

}  // namespace zeb::analysis
