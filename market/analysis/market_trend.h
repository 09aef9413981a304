// The market's time trend and its conditions by period: price per square
// foot against the sale month (log-linear, so the slope is a percent per
// month), the median price per square foot by calendar quarter, and for
// the periods 0-3, 4-6 and 7-12 months before the effective date the
// number of sales, the absorption rate, the medians and the trend word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market/analysis/sale.h"

namespace zeb::analysis {

struct TimeTrend {
  bool fitted = false;
  std::string message;  // why not fitted
  size_t n = 0;
  double percent_per_month = 0, low = 0, high = 0;  // low..high: the 95% interval
  double intercept = 0, slope = 0;                  // ln(price/sq ft) = intercept + slope * month
};

// Sales usable for price per square foot: a price, a living area and a
// closed date. `used` gets their indices.
std::vector<size_t> PerFootSales(const std::vector<Sale>& sales, const std::vector<bool>& excluded);

// The month of a closed day counted from the effective day (0 at the
// effective day, -12 a year before), as the trend's x.
double MonthOf(int32_t closed_day, int32_t effective_day);

TimeTrend FitTimeTrend(const std::vector<Sale>& sales, const std::vector<size_t>& which,
                       int32_t effective_day);

// "increasing" when the whole interval is above 0, "declining" when below,
// "stable" otherwise; "-" without a fit.
std::string_view TrendWord(const TimeTrend& trend);

struct QuarterMedian {
  int year = 0, quarter = 0;  // quarter 1-4
  size_t count = 0;
  double median_per_foot = 0;
};
std::vector<QuarterMedian> QuarterlyMedians(const std::vector<Sale>& sales,
                                            const std::vector<size_t>& which);

struct Period {
  std::string_view label;  // "0-3 months"
  int from_months, to_months;
  size_t count = 0;
  double absorption = 0;  // sales per month
  std::optional<double> median_price, median_per_foot;
  TimeTrend trend;
};

// The first day of each period: a sale closed exactly 3 months before the
// effective date is in 0-3, exactly 6 in 4-6, exactly 12 in 7-12.
int32_t MonthsBeforeDay(int32_t effective_day, int months);

std::array<Period, 3> MarketConditions(const std::vector<Sale>& sales,
                                       const std::vector<bool>& excluded, int32_t effective_day);

double Median(std::vector<double> values);

}  // namespace zeb::analysis
