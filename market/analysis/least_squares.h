// Ordinary least squares with an intercept, by a column-pivoted QR
// decomposition of the standardized regressors (Eigen). A regressor that
// does not vary, or that the others already explain, is dropped and the
// fit goes on with the rest; the caller names them.
#pragma once

#include <Eigen/Dense>
#include <string>
#include <vector>

namespace zeb::analysis {

struct DroppedColumn {
  int column;
  int like = -1;  // for a collinear column: the kept column it follows most closely
  bool constant;  // true: does not vary; false: collinear
};

struct LeastSquares {
  std::vector<int> kept;  // the columns fitted, in input order
  std::vector<DroppedColumn> dropped;
  double intercept = 0, intercept_se = 0;
  std::vector<double> estimate, std_error;  // per kept column
  int df = 0;                               // n - kept - 1
  double sse = 0, sst = 0;
  Eigen::VectorXd residuals, leverage;
  double ResidualSe() const;
  double RSquared() const;
  double AdjustedRSquared() const;
};

// Fits y on the columns of x (n rows). The caller sees to it that n is
// larger than the columns + 1.
LeastSquares FitLeastSquares(const Eigen::MatrixXd& x, const Eigen::VectorXd& y);

}  // namespace zeb::analysis
