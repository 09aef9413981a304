/*
 * Holds the display texts of the regression variables and picks a variable's figure from a sale,
 * working out months from the dates instead of reading a slot.
 */
#include "market/analysis/sale.h"

namespace zeb::analysis {
namespace {

struct VariableText {
  std::string_view name, unit, key;
};
// Indexed by Variable, so a new entry goes at the same place in both.
constexpr std::array<VariableText, kVariables> kTexts{{
    {"Living area", "$/sq ft", "living_area"},
    {"Age", "$/year", "age"},
    {"Site", "$/acre", "site"},
    {"Bedrooms", "$/bedroom", "bedrooms"},
    {"Baths", "$/bath", "baths"},
    {"Garage stalls", "$/stall", "garage_stalls"},
    {"Months before", "$/month", "months_before"},
}};

}  // namespace

std::string_view VariableName(int v) {
  return v >= 0 && v < kVariables ? kTexts[v].name : "Intercept";
}
std::string_view VariableUnit(int v) { return v >= 0 && v < kVariables ? kTexts[v].unit : "$"; }
std::string_view VariableKey(int v) {
  return v >= 0 && v < kVariables ? kTexts[v].key : "intercept";
}

double MonthsBefore(int32_t closed_day, int32_t effective_day) {
  // 30.4375 is 365.25 / 12. A sale closed after the effective day gives a negative result.
  return double(effective_day - closed_day) / 30.4375;
}

std::optional<double> FigureAt(const Sale& sale, int v, int32_t effective_day) {
  if (v != kMonths) return sale.figures[size_t(v)];
  if (sale.closed_day <= 0 || effective_day <= 0) return std::nullopt;
  return MonthsBefore(sale.closed_day, effective_day);
}

}  // namespace zeb::analysis
