/*
 * Computes Student's t probabilities through the incomplete beta function and inverts them by
 * bisection. StudentTQuantile calls StudentTCdf repeatedly, which in turn relies on BetaFraction
 * converging quickly.
 */
#include "market/analysis/t_distribution.h"

#include <cmath>

namespace zeb::analysis {
namespace {

// The continued fraction of the regularized incomplete beta function
// (modified Lentz), valid for x < (a + 1) / (a + b + 2).
double BetaFraction(double a, double b, double x) {
  constexpr double kTiny = 1e-300, kEpsilon = 1e-15;
  double c = 1.0, d = 1.0 - (a + b) * x / (a + 1.0);
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1.0 / d;
  double h = d;
  for (int m = 1; m <= 500; ++m) {
    const double m2 = 2.0 * m;
    double step = m * (b - m) * x / ((a - 1.0 + m2) * (a + m2));
    for (int half = 0; half < 2; ++half) {
      d = 1.0 + step * d;
      if (std::fabs(d) < kTiny) d = kTiny;
      c = 1.0 + step / c;
      if (std::fabs(c) < kTiny) c = kTiny;
      d = 1.0 / d;
      const double delta = d * c;
      h *= delta;
      // Each pass applies two terms of the fraction, and convergence is judged only after the
      // second.
      if (half == 1 && std::fabs(delta - 1.0) < kEpsilon) return h;
      step = -(a + m) * (a + b + m) * x / ((a + m2) * (a + 1.0 + m2));
    }
  }
  return h;
}

// I_x(a, b).
double RegularizedBeta(double a, double b, double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                a * std::log(x) + b * std::log1p(-x));
  // Beyond this bound the fraction converges slowly, so the identity I_x(a, b) = 1 - I_(1-x)(b, a)
  // moves the work to the other side.
  if (x < (a + 1.0) / (a + b + 2.0)) return front * BetaFraction(a, b, x) / a;
  return 1.0 - front * BetaFraction(b, a, 1.0 - x) / b;
}

}  // namespace

double StudentTCdf(double t, double df) {
  // At t = 0, x is 1 and the tail is 0.5; larger |t| shrinks both.
  const double x = df / (df + t * t);
  const double tail = 0.5 * RegularizedBeta(df / 2.0, 0.5, x);
  return t >= 0 ? 1.0 - tail : tail;
}

double StudentTQuantile(double p, double df) {
  if (p == 0.5) return 0;
  if (p < 0.5) return -StudentTQuantile(1.0 - p, df);
  // The upper bound grows fast for df = 1 (12.7 at 0.975, 636.6 at 0.9995).
  double low = 0, high = 1;
  while (StudentTCdf(high, df) < p && high < 1e12) high *= 2;
  // For p = 0.975 and df = 4 the bound doubles to 4, and halving 0..4 closes in on 2.776.
  for (int i = 0; i < 200 && high - low > 1e-12 * high; ++i) {
    const double mid = 0.5 * (low + high);
    (StudentTCdf(mid, df) < p ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

}  // namespace zeb::analysis
