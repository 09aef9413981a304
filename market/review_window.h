// REVIEW OF MARKET APPROACH: the subject and comparables 4-6 side by side
// in a framed window over the market summary page. It only shows values.
#pragma once

#include "market/report/report_image.h"

namespace zeb {

constexpr int kReviewRows = 14, kReviewCols = 62;

// Draws the window with its upper-left corner at (a, b).
void ReviewWindow(ConstReportView report, int a, int b);

}  // namespace zeb
