#include "market/analysis/least_squares.h"

#include <algorithm>
#include <cmath>

namespace zeb::analysis {
namespace {

// Relative size below which a pivot of the standardized columns counts as
// zero: columns that closely are a sum of the others.
constexpr double kRankThreshold = 1e-7;

}  // namespace

double LeastSquares::ResidualSe() const { return df > 0 ? std::sqrt(sse / df) : 0.0; }
double LeastSquares::RSquared() const { return sst > 0 ? 1.0 - sse / sst : 0.0; }
double LeastSquares::AdjustedRSquared() const {
  const double n = double(residuals.size());
  if (sst <= 0 || df <= 0) return 0.0;
  return 1.0 - (sse / df) / (sst / (n - 1.0));
}

LeastSquares FitLeastSquares(const Eigen::MatrixXd& x, const Eigen::VectorXd& y) {
  LeastSquares out;
  const Eigen::Index n = x.rows();
  // Centre and scale: the intercept separates from the slopes, and the
  // pivot sizes compare columns of square feet and of bedrooms fairly.
  Eigen::MatrixXd z = x;
  std::vector<double> mean(size_t(x.cols())), scale(size_t(x.cols()));
  std::vector<int> varying;
  for (Eigen::Index j = 0; j < x.cols(); ++j) {
    mean[size_t(j)] = x.col(j).mean();
    z.col(j).array() -= mean[size_t(j)];
    scale[size_t(j)] = std::sqrt(z.col(j).squaredNorm() / double(n));
    if (scale[size_t(j)] <= 1e-12 * std::max(1.0, std::fabs(mean[size_t(j)]))) {
      out.dropped.push_back({int(j), -1, true});
      continue;
    }
    z.col(j) /= scale[size_t(j)];
    varying.push_back(int(j));
  }
  Eigen::MatrixXd zv(n, Eigen::Index(varying.size()));
  for (size_t k = 0; k < varying.size(); ++k) zv.col(Eigen::Index(k)) = z.col(varying[k]);
  // The decomposition of no columns at all is Eigen's fault to make: it
  // reads the largest norm of an empty list.
  std::vector<bool> keep(varying.size(), false);
  if (!varying.empty()) {
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> pivoted(zv);
    pivoted.setThreshold(kRankThreshold);
    for (Eigen::Index k = 0; k < pivoted.rank(); ++k)
      keep[size_t(pivoted.colsPermutation().indices()[k])] = true;
  }
  for (size_t k = 0; k < varying.size(); ++k) {
    if (keep[k]) {
      out.kept.push_back(varying[k]);
      continue;
    }
    // Name the kept column it is most correlated with.
    int like = -1;
    double best = -1;
    for (size_t m = 0; m < varying.size(); ++m) {
      if (!keep[m]) continue;
      const double r = std::fabs(zv.col(Eigen::Index(k)).dot(zv.col(Eigen::Index(m))));
      if (r > best) best = r, like = varying[m];
    }
    out.dropped.push_back({varying[k], like, false});
  }
  std::sort(out.dropped.begin(), out.dropped.end(),
            [](const DroppedColumn& a, const DroppedColumn& b) { return a.column < b.column; });

  // The fit on the intercept and the kept columns.
  const Eigen::Index p = Eigen::Index(out.kept.size());
  Eigen::MatrixXd d(n, p + 1);
  d.col(0).setOnes();
  for (Eigen::Index k = 0; k < p; ++k) d.col(k + 1) = z.col(out.kept[size_t(k)]);
  const Eigen::HouseholderQR<Eigen::MatrixXd> qr(d);
  const Eigen::VectorXd c = qr.solve(y);
  const Eigen::MatrixXd r =
      qr.matrixQR().topLeftCorner(p + 1, p + 1).triangularView<Eigen::Upper>();
  const Eigen::MatrixXd r_inv =
      r.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(p + 1, p + 1));
  const Eigen::MatrixXd unscaled = r_inv * r_inv.transpose();  // (D'D)^-1
  out.residuals = y - d * c;
  out.sse = out.residuals.squaredNorm();
  out.sst = (y.array() - y.mean()).matrix().squaredNorm();
  out.df = int(n - p - 1);
  const double s2 = out.df > 0 ? out.sse / out.df : 0.0;
  out.leverage = (d * r_inv).rowwise().squaredNorm();

  // Back from the standardized columns: b = c / scale, and the intercept
  // a = c0 - sum(b * mean), whose variance adds the slopes' through the means.
  Eigen::VectorXd b(p), m(p);
  for (Eigen::Index k = 0; k < p; ++k) {
    const size_t j = size_t(out.kept[size_t(k)]);
    b(k) = c(k + 1) / scale[j];
    m(k) = mean[j];
    out.estimate.push_back(b(k));
    out.std_error.push_back(std::sqrt(std::max(0.0, s2 * unscaled(k + 1, k + 1))) / scale[j]);
  }
  Eigen::MatrixXd cov_b = s2 * unscaled.bottomRightCorner(p, p);
  for (Eigen::Index k = 0; k < p; ++k) {
    cov_b.row(k) /= scale[size_t(out.kept[size_t(k)])];
    cov_b.col(k) /= scale[size_t(out.kept[size_t(k)])];
  }
  out.intercept = c(0) - b.dot(m);
  Eigen::VectorXd cov_0b(p);
  for (Eigen::Index k = 0; k < p; ++k)
    cov_0b(k) = s2 * unscaled(0, k + 1) / scale[size_t(out.kept[size_t(k)])];
  out.intercept_se =
      std::sqrt(std::max(0.0, s2 * unscaled(0, 0) + m.dot(cov_b * m) - 2.0 * m.dot(cov_0b)));
  return out;
}

}  // namespace zeb::analysis
