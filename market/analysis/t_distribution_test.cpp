/*
 * Checks Student's t against known values: the quantile function in both tails, at the median, and
 * from one to ten million degrees of freedom; the distribution function at three points.
 */
#include "market/analysis/t_distribution.h"

#include <gtest/gtest.h>

namespace zeb::analysis {
namespace {

TEST(StudentT, QuantilesMatchTheTables) {
  struct Case {
    double p, df, t;
  };
  // Values of the 0.975 and 0.995 quantiles from the standard tables.
  const Case cases[] = {{0.975, 1, 12.7062047362},  {0.975, 2, 4.3026527297},
                        {0.975, 5, 2.5705818366},   {0.975, 10, 2.2281388520},
                        {0.975, 30, 2.0422724563},  {0.975, 120, 1.9799304050},
                        {0.975, 1e7, 1.9599642},    {0.995, 3, 5.8409093097},
                        {0.025, 10, -2.2281388520}, {0.5, 4, 0.0}};
  // The tolerance widens with t squared: 1e-6 at t = 0, but about 1.6e-4 at t = 12.706.
  for (const Case& c : cases)
    EXPECT_NEAR(StudentTQuantile(c.p, c.df), c.t, 1e-6 * (1 + c.t * c.t)) << c.p << " " << c.df;
}

TEST(StudentT, DistributionFunction) {
  EXPECT_NEAR(StudentTCdf(0, 7), 0.5, 1e-12);
  EXPECT_NEAR(StudentTCdf(1, 1), 0.75, 1e-12);  // Cauchy: 1/2 + atan(1)/pi
  EXPECT_NEAR(StudentTCdf(-2.2281388520, 10), 0.025, 1e-9);
}

}  // namespace
}  // namespace zeb::analysis
