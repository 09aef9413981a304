/*
 * Draws medians as text bars by measuring each in half rows above a common base, then filling its
 * columns from the bottom row up. Bars and labels share the same five-column step, which keeps
 * each label under its bar.
 */
#include "market/analysis/quarter_bars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zeb::analysis {
namespace {

constexpr char kFullBlock = '\xDB', kLowerHalf = '\xDC';

}  // namespace

std::vector<std::string> QuarterBars(const std::vector<QuarterMedian>& all, size_t max_quarters,
                                     int rows) {
  const size_t first = all.size() > max_quarters ? all.size() - max_quarters : 0;
  const std::vector<QuarterMedian> shown(all.begin() + long(first), all.end());
  std::vector<std::string> out(size_t(rows) + 1, std::string(shown.size() * 5, ' '));
  // Leaves before shown[0] is read; with no quarters the rows are empty strings.
  if (shown.empty() || rows <= 0) return out;
  double low = shown[0].median_per_foot, high = low;
  for (const QuarterMedian& q : shown)
    low = std::min(low, q.median_per_foot), high = std::max(high, q.median_per_foot);
  // The base lies a tenth of the range (or 2% of the level) under the lowest.
  const double base = low - std::max((high - low) * 0.1, low * 0.02);
  const double span = high - base;
  for (size_t i = 0; i < shown.size(); ++i) {
    // Medians 50 and 60 in 5 rows give base 49 and span 11, hence 1 and 10 halves. The clamp keeps
    // the lowest bar visible; a zero span draws half height.
    const int halves =
        span > 0 ? std::clamp(int(std::lround((shown[i].median_per_foot - base) / span * rows * 2)),
                              1, rows * 2)
                 : rows;
    for (int r = 0; r < rows; ++r) {
      const int from_bottom = rows - 1 - r, filled = halves - from_bottom * 2;
      const char c = filled >= 2 ? kFullBlock : filled == 1 ? kLowerHalf : ' ';
      for (size_t x = 0; x < 4; ++x) out[size_t(r)][i * 5 + x] = c;
    }
    char label[16];
    std::snprintf(label, sizeof label, "%02dQ%d", shown[i].year % 100, shown[i].quarter);
    out[size_t(rows)].replace(i * 5, 4, label);
  }
  return out;
}

}  // namespace zeb::analysis
