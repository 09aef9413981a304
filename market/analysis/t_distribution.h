// Student's t distribution, for the intervals of the fitted rates.
#pragma once

namespace zeb::analysis {

// P(T <= t) for T with `df` degrees of freedom (df >= 1).
double StudentTCdf(double t, double df);

// The t with P(T <= t) = p, for 0 < p < 1 and df >= 1; exact to about
// 1e-10 (bisection on the distribution function, which is monotone, so it
// never fails to converge, even for one degree of freedom).
double StudentTQuantile(double p, double df);

}  // namespace zeb::analysis
