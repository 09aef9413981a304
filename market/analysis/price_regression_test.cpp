/*
 * Checks FitPriceRegression against generated markets whose true rates are known, a six-sale set
 * worked by hand, and sets that can be fitted only in part or not at all. Each test builds a
 * vector of sales, often alters a few prices or figures in it, fits at kEffective and reads the
 * result. Refusals are recognized by `message`, whose exact wording is held fixed here, as are the
 * reasons for dropped variables and left-out sales. Outliers are named by index into the vector
 * passed in, so they can be matched to the sale that was altered.
 */
#include "market/analysis/price_regression.h"

#include <gtest/gtest.h>

#include <cmath>

#include "market/analysis/analysis_test_support.h"

namespace zeb::analysis {
namespace {

using testing::GeneratedSales;
using testing::kEffective;
using testing::KnownMarket;
using testing::MakeSale;

// Seven 95% intervals are checked at once, and each would miss its true rate in about one draw of
// twenty. A change to the generated sales can therefore fail this test although the fit is right.
TEST(PriceRegression, RecoversKnownRatesWithinTheirIntervals) {
  const KnownMarket m;
  const std::vector<Sale> sales = GeneratedSales(400, m, 7);
  const PriceRegression r = FitPriceRegression(sales, kEffective, {});
  ASSERT_TRUE(r.fitted) << r.message;
  EXPECT_EQ(r.n, 400u);
  EXPECT_TRUE(r.dropped.empty());
  // Indexed by Variable, so the order must follow that enum, from living area to months.
  const double want[kVariables] = {m.per_foot, m.per_year,  m.per_acre,        m.per_bedroom,
                                   m.per_bath, m.per_stall, m.per_month_before};
  for (int v = 0; v < kVariables; ++v) {
    const Coefficient* c = r.Find(v);
    ASSERT_NE(c, nullptr) << VariableName(v);
    EXPECT_LE(c->low, want[v]) << VariableName(v);
    EXPECT_GE(c->high, want[v]) << VariableName(v);
    EXPECT_GT(c->std_error, 0) << VariableName(v);
  }
  // 400 sales less 7 rates and the intercept leave 392 degrees of freedom. The estimate then
  // scatters by about 1 / sqrt(2 x 392) = 3.6%, well inside the 10% allowed.
  EXPECT_NEAR(r.residual_se, m.noise, 0.1 * m.noise);
  EXPECT_GT(r.r_squared, 0.95);
  EXPECT_LT(r.adjusted_r_squared, r.r_squared);
}

// Living area alone varies: price = 20,000 + 50 x area, plus residuals of
// +-1,000 that are orthogonal to the areas. By hand: slope 50, intercept
// 20,000, SSE 4,000,000 on 4 degrees of freedom (s = 1,000);
// Sxx = 700,000 so se(slope) = 1000 / sqrt(7e5), SST = 50^2 x 7e5 + 4e6.
TEST(PriceRegression, HandWorkedSetGivesExactCoefficients) {
  // About their mean of 1,500 the areas are -500, -300, -100, 100, 300, 500. Their products with
  // the residuals sum to zero, as do the residuals, so the noise moves neither slope nor
  // intercept.
  const double areas[] = {1000, 1200, 1400, 1600, 1800, 2000},
               residuals[] = {1000, -1000, 0, 0, -1000, 1000};
  std::vector<Sale> sales;
  // Six sales are just enough for one variable (1 + 5), so the constant columns have to be dropped
  // before the minimum is applied. The shared closed day makes months constant too.
  for (int i = 0; i < 6; ++i)
    sales.push_back(MakeSale(20000 + 50 * areas[i] + residuals[i], areas[i], 10, 0.25, 3, 2, 2,
                             kEffective - 30));
  const PriceRegression r = FitPriceRegression(sales, kEffective, {});
  ASSERT_TRUE(r.fitted) << r.message;
  ASSERT_EQ(r.coefficients.size(), 2u);
  EXPECT_NEAR(r.coefficients[0].estimate, 20000, 1e-6);
  EXPECT_NEAR(r.Find(kLivingArea)->estimate, 50, 1e-9);
  EXPECT_NEAR(r.Find(kLivingArea)->std_error, 1000 / std::sqrt(7e5), 1e-9);
  // t(0.975, 4) = 2.776445105
  EXPECT_NEAR(r.Find(kLivingArea)->low, 50 - 2.776445105 * 1000 / std::sqrt(7e5), 1e-6);
  EXPECT_NEAR(r.residual_se, 1000, 1e-6);
  EXPECT_NEAR(r.r_squared, 1 - 4e6 / (2500 * 7e5 + 4e6), 1e-12);
  EXPECT_EQ(r.df, 4);
  ASSERT_EQ(r.dropped.size(), 6u);
  for (const DroppedVariable& d : r.dropped)
    EXPECT_EQ(d.reason, "does not vary") << VariableName(d.variable);
}

TEST(PriceRegression, DegenerateSets) {
  const KnownMarket m;
  {  // too few sales: nothing fitted, and said so
    // Seven variables + 5 = 12, so 11 sales are one short.
    const PriceRegression r = FitPriceRegression(GeneratedSales(11, m, 3), kEffective, {});
    EXPECT_FALSE(r.fitted);
    EXPECT_EQ(r.message, "11 sales for 7 variables: at least 12 are needed; nothing fitted.");
    EXPECT_TRUE(r.coefficients.empty());
  }
  {  // a constant column and two identical columns
    // Of two identical columns the later in Variable order is dropped: garage stalls go and baths
    // stay.
    std::vector<Sale> sales = GeneratedSales(60, m, 4);
    for (Sale& s : sales) {
      s.figures[kBedrooms] = 3;
      s.figures[kGarageStalls] = s.figures[kBaths];
    }
    const PriceRegression r = FitPriceRegression(sales, kEffective, {});
    ASSERT_TRUE(r.fitted) << r.message;
    ASSERT_EQ(r.dropped.size(), 2u);
    EXPECT_EQ(r.dropped[0].variable, kBedrooms);
    EXPECT_EQ(r.dropped[0].reason, "does not vary");
    EXPECT_EQ(r.dropped[1].variable, kGarageStalls);
    EXPECT_EQ(r.dropped[1].reason, "collinear with Baths");
    EXPECT_EQ(r.Find(kBedrooms), nullptr);
    EXPECT_NE(r.Find(kBaths), nullptr);
  }
  {  // unreadable figures leave sales out; a variable read in few sales is dropped
    std::vector<Sale> sales = GeneratedSales(40, m, 5);
    // Site remains in sales 0 to 4 only. Sale 3 also loses its price, which leaves 4 readings
    // among 39 priced sales, under the half required. Sale 2 still counts among those 4 although
    // its missing baths leave it out of the fit, so n is 40 - 2 = 38.
    for (size_t i = 0; i < sales.size(); ++i) {
      if (i >= 5) sales[i].figures[kSite].reset();
      if (i == 2) sales[i].figures[kBaths].reset();
    }
    sales[3].price = 0;
    const PriceRegression r = FitPriceRegression(sales, kEffective, {});
    ASSERT_TRUE(r.fitted) << r.message;
    EXPECT_EQ(r.n, 38u);
    ASSERT_EQ(r.left_out.size(), 2u);
    EXPECT_EQ(r.left_out[0].reason, "Baths not read");
    EXPECT_EQ(r.left_out[1].reason, "no price");
    ASSERT_EQ(r.dropped.size(), 1u);
    EXPECT_EQ(r.dropped[0].reason, "read in 4 of 39 sales");
  }
}

TEST(PriceRegression, OneOutlierIsListedAndCanBeLeftOut) {
  const KnownMarket m;
  std::vector<Sale> sales = GeneratedSales(80, m, 9);
  sales[17].price += 60000;
  const PriceRegression r = FitPriceRegression(sales, kEffective, {});
  ASSERT_TRUE(r.fitted);
  ASSERT_FALSE(r.outliers.empty());
  EXPECT_EQ(r.outliers[0].sale, 17u);
  EXPECT_GT(r.outliers[0].std_residual, 5);
  std::vector<bool> excluded(sales.size(), false);
  excluded[17] = true;
  const PriceRegression refit = FitPriceRegression(sales, kEffective, excluded);
  EXPECT_EQ(refit.n, 79u);
  // The loop also passes when the refit lists no outliers; it only requires that none is as
  // extreme as the altered sale was.
  for (const Outlier& o : refit.outliers) EXPECT_LT(std::fabs(o.std_residual), 5);
  EXPECT_LT(refit.residual_se, r.residual_se / 2);
  EXPECT_LE(refit.Find(kLivingArea)->low, m.per_foot);
  EXPECT_GE(refit.Find(kLivingArea)->high, m.per_foot);
}

// The prices differ and 12 sales meet the minimum for seven variables, so the constant figures are
// what stops the fit.
TEST(PriceRegression, NothingVariesGivesAMessageNotAFit) {
  std::vector<Sale> sales;
  for (int i = 0; i < 12; ++i) sales.push_back(MakeSale(100000 + i * 500, 1500, 10, 0.2, 3, 2, 2, kEffective - 30));
  const PriceRegression r = FitPriceRegression(sales, kEffective, {});
  EXPECT_FALSE(r.fitted);
  EXPECT_EQ(r.message, "No variable varies among these sales; nothing fitted.");
}

TEST(PriceRegression, EmptyAndOnePriceSets) {
  EXPECT_EQ(FitPriceRegression({}, kEffective, {}).message, "No sales with a price to fit.");
  std::vector<Sale> sales = GeneratedSales(30, KnownMarket{}, 2);
  // With one price throughout, the total sum of squares is zero and R² would divide by it.
  for (Sale& s : sales) s.price = 150000;
  EXPECT_EQ(FitPriceRegression(sales, kEffective, {}).message,
            "Every sale has the same price; nothing fitted.");
}

}  // namespace
}  // namespace zeb::analysis
