// The two charts of the MARKET ANALYSIS addendum, drawn with cairo into
// 1-bit bitmaps for a 300-dpi printer: sale price against living area with
// the fitted line, and price per square foot by month with the trend line
// and the quarterly medians. Each chart is framed; the frame is the
// bitmap's edge.
#pragma once

#include <cstdint>
#include <vector>

#include "market/analysis/market_analysis.h"

namespace zeb::analysis {

struct Bitmap {
  int width = 0, height = 0, stride = 0;  // stride: bytes per row
  std::vector<uint8_t> rows;              // most significant bit leftmost, set = black
  bool Black(int x, int y) const;
};

// The size of each chart in dots.
constexpr int kChartWidth = 1110, kChartHeight = 780;

// Sale price (y) against living area (x) of the sales not excluded, and
// the regression's line at the mean of every other variable; without a
// fit, the points alone.
Bitmap PriceAreaChart(const Analysis& a, const AnalysisInput& input);

// Price per square foot (y) against the month before the effective date
// (x, the effective date at the right), the trend line, and the quarterly
// medians as short bars at each quarter's middle month.
Bitmap PerFootMonthChart(const Analysis& a, const AnalysisInput& input);

}  // namespace zeb::analysis
