/*
 * Derives the summary page's warnings from the report's text alone, keeping no state between
 * calls; the income check comes first because a zero value estimate ends the function early.
 */
#include "market/summary_checks.h"

#include "market/cell_numbers.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

// Neighborhood prices are given in thousands, so 90 is compared as 90,000.
constexpr double kSiteShare = 0.3, kThousand = 1000.0;

}  // namespace

SummaryChecks CheckSummary(ConstReportView report) {
  SummaryChecks checks;
  checks.flag_income_value = !report.Text(report::kIncomeApproachNote).empty() &&
                             LongValue(report.Text(report::kIncomeApproachValue)) == 0;
  const float value = RealValue(report.Text(report::kFinalValue));
  // The value is also the divisor of the site share below.
  if (value == 0) return checks;
  if (RealValue(report.Text(report::kSiteValue)) / value >= kSiteShare)
    checks.site_warning = kSiteValueWarning;
  if (RealValue(report.Text(report::kNeighborhoodMinPrice)) * kThousand > value)
    checks.price_warning = kBelowMinimumWarning;
  if (RealValue(report.Text(report::kNeighborhoodMaxPrice)) * kThousand < value)
    checks.price_warning = kAboveMaximumWarning;
  return checks;
}

}  // namespace zeb
