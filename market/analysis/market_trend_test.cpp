/*
 * Checks the period edges, the trend fit and its word, the quarterly medians and the plain median.
 * The sales are built around one fixed effective date, with prices chosen so that the expected
 * rates and medians can be worked out by hand.
 */
#include "market/analysis/market_trend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "market/analysis/analysis_test_support.h"

namespace zeb::analysis {
namespace {

using testing::Day;
using testing::kEffective;
using testing::MakeSale;

TEST(MarketConditions, PeriodBoundaries) {
  // Effective 05/12/1998: exactly 3 months before is 02/12/1998 (in 0-3),
  // the day before it is in 4-6; exactly 6 is 11/12/1997 (4-6), exactly 12
  // is 05/12/1997 (7-12), the day before that in no period; a sale after
  // the effective date in none either.
  const int32_t days[] = {kEffective,        Day(1998, 2, 12), Day(1998, 2, 11), Day(1997, 11, 12),
                          Day(1997, 11, 11), Day(1997, 5, 12), Day(1997, 5, 11), kEffective + 1};
  std::vector<Sale> sales;
  for (int32_t d : days) sales.push_back(MakeSale(100000, 1000, 10, 0.2, 3, 2, 2, d));
  const std::array<Period, 3> p = MarketConditions(sales, {}, kEffective);
  EXPECT_EQ(p[0].count, 2u);
  EXPECT_EQ(p[1].count, 2u);
  EXPECT_EQ(p[2].count, 2u);
  // Two sales over three months here, and two over six months in the last period.
  EXPECT_NEAR(p[0].absorption, 2.0 / 3, 1e-12);
  EXPECT_NEAR(p[2].absorption, 2.0 / 6, 1e-12);
  EXPECT_EQ(*p[0].median_per_foot, 100.0);
  EXPECT_EQ(MonthsBeforeDay(Day(1998, 3, 31), 1), Day(1998, 2, 28));
}

// The one sale closed on the effective date would fall in the first period if that date were
// given.
TEST(MarketConditions, NoEffectiveDateGivesEmptyPeriods) {
  std::vector<Sale> sales{MakeSale(100000, 1000, 10, 0.2, 3, 2, 2, kEffective)};
  for (const Period& p : MarketConditions(sales, {}, 0)) EXPECT_EQ(p.count, 0u);
}

TEST(TimeTrend, RecoversAMonthlyRateAndNamesIt) {
  std::vector<Sale> sales;
  // The sales lie four days apart and reach back 476 days, with a price per foot that grows by
  // 0.5% a month up to 80 at the effective date.
  for (int i = 0; i < 120; ++i) {
    const int32_t closed = kEffective - i * 4;
    const double months = MonthsBefore(closed, kEffective);
    // A swing of at most 2% keeps the points off a perfect line, so the interval has some width.
    const double wobble = 1.0 + 0.02 * std::sin(i * 1.7);
    sales.push_back(
        MakeSale(1500 * 80 * std::pow(1.005, -months) * wobble, 1500, 10, 0.2, 3, 2, 2, closed));
  }
  const TimeTrend t = FitTimeTrend(sales, PerFootSales(sales, {}), kEffective);
  ASSERT_TRUE(t.fitted);
  EXPECT_LE(t.low, 0.5);
  EXPECT_GE(t.high, 0.5);
  EXPECT_NEAR(t.percent_per_month, 0.5, 0.1);
  EXPECT_EQ(TrendWord(t), "increasing");
  const std::vector<QuarterMedian> q = QuarterlyMedians(sales, PerFootSales(sales, {}));
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q.back().year, 1998);
  EXPECT_EQ(q.back().quarter, 2);
  EXPECT_GT(q.back().median_per_foot, q.front().median_per_foot);
}

TEST(TimeTrend, OneDayAndFlatMarkets) {
  std::vector<Sale> sales;
  for (int i = 0; i < 10; ++i)
    sales.push_back(MakeSale(100000 + i * 1000, 1000, 10, 0.2, 3, 2, 2, kEffective - 10));
  const TimeTrend one_day = FitTimeTrend(sales, PerFootSales(sales, {}), kEffective);
  EXPECT_FALSE(one_day.fitted);
  EXPECT_EQ(one_day.message, "All sales closed on one day: no time trend.");
  EXPECT_EQ(TrendWord(one_day), "-");
  // Now the dates differ, nine days apart, while prices only alternate between 100000 and 102000;
  // the interval should take in zero.
  for (int i = 0; i < 10; ++i) {
    sales[size_t(i)].closed_day = kEffective - i * 9;
    sales[size_t(i)].price = 100000 + (i % 2) * 2000;
  }
  EXPECT_EQ(TrendWord(FitTimeTrend(sales, PerFootSales(sales, {}), kEffective)), "stable");
}

TEST(Median, OddEvenEmpty) {
  EXPECT_EQ(Median({3, 1, 2}), 2);
  EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(Median({}), 0);
}

}  // namespace
}  // namespace zeb::analysis
