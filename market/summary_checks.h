// The plausibility checks of the market summary page: the indicated value
// (the final value estimate) against the site value and the neighborhood's
// price range, and an income approach that was begun but has no value.
#pragma once

#include <string_view>

#include "market/report/report_image.h"

namespace zeb {

constexpr std::string_view kSiteValueWarning = "Site Value Exceeds 30% of Indicated Value.";
constexpr std::string_view kBelowMinimumWarning =
    "Indicated Value less than Minimum Neighborhood Price. ";
constexpr std::string_view kAboveMaximumWarning =
    "Indicated Value greater than Maximum Neighborhood Price. ";
constexpr int kSiteWarningRow = 21, kPriceWarningRow = 22;

struct SummaryChecks {
  bool flag_income_value = false;  // show the income approach value highlighted
  std::string_view site_warning;   // for row 21, or empty
  std::string_view price_warning;  // for row 22, or empty; the maximum's wins
};

// The checks of `report`. Without a value estimate only the income check
// runs; a neighborhood price left empty reads as 0, so an empty maximum
// warns for every value estimate.
SummaryChecks CheckSummary(ConstReportView report);

}  // namespace zeb
