// The quarterly medians of price per square foot as a small bar chart in
// the block characters of code page 437, for the 80x25 screen.
#pragma once

#include <string>
#include <vector>

#include "market/analysis/market_trend.h"

namespace zeb::analysis {

// Each quarter a bar 4 columns wide and a blank (the last `max_quarters`
// quarters); `rows` rows of bars, halves drawn with the lower half block,
// from a base just under the lowest median, so that differences show;
// then a label row ("97Q3"). Every row is 5 x quarters characters.
std::vector<std::string> QuarterBars(const std::vector<QuarterMedian>& quarters,
                                     size_t max_quarters, int rows);

}  // namespace zeb::analysis
