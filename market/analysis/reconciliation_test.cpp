/*
 * Checks Reconcile on a grid with one empty column and PairedSales on four sales built so that
 * just two pairs differ in a single feature. The expected figures can be worked out by hand from
 * the literals.
 */
#include "market/analysis/reconciliation.h"

#include <gtest/gtest.h>

#include "market/analysis/analysis_test_support.h"
#include "market/analysis/paired_sales.h"

namespace zeb::analysis {
namespace {

TEST(Reconciliation, SixAdjustedPrices) {
  const std::vector<GridComparable> grid{{1, 140000, 150000, 10000}, {2, 146000, 152000, 6000},
                                         {3, 138000, 149000, 11000}, {4, 0, 0, 0},
                                         {5, 150000, 154000, 20000}, {6, 151000, 151000, 2000}};
  // Column 4 is empty and skipped, leaving five prices; sorted, the middle one is 151,000.
  const Reconciliation r = Reconcile(grid);
  EXPECT_EQ(r.count, 5u);
  EXPECT_EQ(r.low, 149000);
  EXPECT_EQ(r.high, 154000);
  EXPECT_EQ(r.spread, 5000);
  EXPECT_EQ(r.median, 151000);
  EXPECT_DOUBLE_EQ(r.mean, (150000 + 152000 + 149000 + 154000 + 151000) / 5.0);
  const double w = 1 / 10000.0 + 1 / 6000.0 + 1 / 11000.0 + 1 / 20000.0 + 1 / 2000.0;
  EXPECT_NEAR(
      r.weighted_mean,
      (150000 / 10000.0 + 152000 / 6000.0 + 149000 / 11000.0 + 154000 / 20000.0 + 151000 / 2000.0) /
          w,
      1e-6);
  EXPECT_EQ(r.least_adjusted, 6);
  EXPECT_EQ(Reconcile({}).message, "No comparable of the grid has an adjusted price.");
}

TEST(PairedSales, OneFeatureDiffers) {
  using testing::kEffective;
  using testing::MakeSale;
  std::vector<Sale> sales{
      MakeSale(150000, 1800, 10, 0.25, 3, 2, 2, kEffective - 20, "1"),
      MakeSale(144000, 1800, 10, 0.25, 3, 2, 1, kEffective - 30, "2"),   // one stall less: 6,000
      MakeSale(138000, 1600, 10, 0.25, 3, 2, 2, kEffective - 25, "3"),   // 200 sq ft less: 60/sq ft
      MakeSale(120000, 1500, 30, 0.50, 2, 1, 0, kEffective - 400, "4"),  // differs in everything
  };
  // Sale 1 pairs with 2 (6,000 / 1 stall) and with 3 (12,000 / 200 sq ft). Sales 2 and 3 differ in
  // both features and give no rate. Closings five or ten days apart must not count as a
  // difference.
  const std::vector<PairedRate> p = PairedSales(sales, {}, kEffective);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].variable, kLivingArea);
  EXPECT_EQ(p[0].pairs, 1u);
  EXPECT_DOUBLE_EQ(p[0].median, 60);
  EXPECT_EQ(p[1].variable, kGarageStalls);
  EXPECT_DOUBLE_EQ(p[1].median, 6000);
}

}  // namespace
}  // namespace zeb::analysis
