// Figures read from the texts appraisers write into comp records and grid
// cells. Each answers nothing when the text does not say the figure
// plainly, so that a guess never enters a fit.
#pragma once

#include <optional>
#include <string_view>

namespace zeb::analysis {

// Bathrooms: "2.1" and "2/1" are two full baths and one half bath (2.5),
// "2.5" is two and a half, "3" three; "2.2" two full and two half (3.0).
std::optional<double> ReadBaths(std::string_view text);

// Garage stalls: the first number ("2 Car Att", "2GA", "3 Car Att."),
// "None"/"No" 0, "Single"/"Double"/"Triple" 1/2/3; a carport counts as
// stalls too ("1 Carport").
std::optional<double> ReadGarageStalls(std::string_view text);

// Ages: "12" actual; "12/8" actual 12, effective 8; "E8" or "12 E8"
// effective 8; "New" 0. The fits use the effective age where one is given.
struct AgeText {
  std::optional<double> actual, effective;
  std::optional<double> Used() const { return effective ? effective : actual; }
};
AgeText ReadAge(std::string_view text);

// Site size in acres: "0.25", ".25 Ac", "1.5 Acres"; "75 X 140" and
// "65x120/Avg" (feet, side by side); "10,500 sf" and a bare number above
// 100 as square feet.
std::optional<double> ReadSiteAcres(std::string_view text);

}  // namespace zeb::analysis
