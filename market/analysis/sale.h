// One comparable sale as the analysis reads it, and the subject of the
// report. A figure that could not be read from what the appraiser wrote is
// empty; each fit leaves out the sales that lack a figure it needs and
// says why.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zeb::analysis {

// The variables of the price regression, in the order they are shown.
enum Variable { kLivingArea, kAge, kSite, kBedrooms, kBaths, kGarageStalls, kMonths, kVariables };

// "Living area", "Age", ... and the unit of the variable's rate
// ("$/sq ft", "$/year", ...).
std::string_view VariableName(int v);
std::string_view VariableUnit(int v);
// The key used in JSON: "living_area", "age", ...
std::string_view VariableKey(int v);

struct Sale {
  std::string id;       // the comp file's ID, trimmed
  std::string address;  // street number and name, for the lists
  std::string neighborhood;
  double price = 0;        // dollars; 0 or less: no price
  int32_t closed_day = 0;  // Julian day of the closed date; 0: none
  // Living area, age, site, bedrooms, baths, garage stalls; the months
  // slot stays empty here (it depends on the effective date).
  std::array<std::optional<double>, kVariables> figures{};
};

struct Subject {
  std::array<std::optional<double>, kVariables> figures{};
};

// Months from the closed day to the effective day (days / 30.4375), the
// sale's age at the effective date in months.
double MonthsBefore(int32_t closed_day, int32_t effective_day);

// The figure of variable v of a sale at the effective day: the months
// from its closed day, the stored figure otherwise.
std::optional<double> FigureAt(const Sale& sale, int v, int32_t effective_day);

}  // namespace zeb::analysis
