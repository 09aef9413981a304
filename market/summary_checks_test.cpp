/*
 * Tables of report texts are set into the fixture's report and run through CheckSummary, one test
 * for the two warning lines and one for the income flag.
 */
#include "market/summary_checks.h"

#include <gtest/gtest.h>

#include "market/arithmetic_test_support.h"

namespace zeb {
namespace {

using SummaryChecksTest = testing::ArithmeticTest;

TEST_F(SummaryChecksTest, ValueAgainstSiteValueAndNeighborhoodPrices) {
  struct Case {
    const char* value;
    const char* site;
    const char* low;
    const char* high;
    std::string_view site_warning, price_warning;
  };
  // The boundary cases pin down the comparison: 30,000 of 100,000 is a share of 0.3 and warns,
  // 29,999 does not. In the crossed range 130 to 120, a value of 125,000 is below 130,000 and
  // above 120,000, so both conditions hold.
  const Case kCases[] = {
      {"125,000", "30,000", "90", "150", "", ""},
      {"100,000", "30,000", "90", "150", kSiteValueWarning, ""},  // exactly 30%
      {"100,000", "29,999", "90", "150", "", ""},
      {"85,000", "20,000", "90", "150", "", kBelowMinimumWarning},
      {"160,000", "20,000", "90", "150", "", kAboveMaximumWarning},
      {"125,000", "20,000", "90", "", "", kAboveMaximumWarning},  // an empty maximum reads 0
      {"125,000", "20,000", "130", "120", "", kAboveMaximumWarning},  // both: the maximum's line
      {"", "90,000", "90", "", "", ""},   // no value estimate, nothing compared
      {"0", "90,000", "90", "", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.site + " " + c.low + "-" + c.high);
    // All four fields are set in every case, empty ones included, so that nothing from the
    // preceding case stays in the report.
    Set(report::kFinalValue, c.value);
    Set(report::kSiteValue, c.site);
    Set(report::kNeighborhoodMinPrice, c.low);
    Set(report::kNeighborhoodMaxPrice, c.high);
    const SummaryChecks checks = CheckSummary(View());
    EXPECT_EQ(checks.site_warning, c.site_warning);
    EXPECT_EQ(checks.price_warning, c.price_warning);
  }
}

TEST_F(SummaryChecksTest, IncomeApproachBegunWithoutAValueIsFlagged) {
  struct Case { const char* note; const char* value; bool flagged; };
  // An empty value and "0" both count as missing, and without a note a missing value is not
  // flagged.
  const Case kCases[] = {
      {"see rent survey", "", true}, {"see rent survey", "0", true},
      {"see rent survey", "120,000", false}, {"", "", false}, {"", "120,000", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.note) + "|" + c.value);
    Set(report::kIncomeApproachNote, c.note);
    Set(report::kIncomeApproachValue, c.value);
    EXPECT_EQ(CheckSummary(View()).flag_income_value, c.flagged);
  }
}

}  // namespace
}  // namespace zeb
