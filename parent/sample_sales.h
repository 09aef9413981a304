// The market of the sample data set: a suburban single-family neighborhood
// (invented streets in a plausible Ohio suburb, spring 1998). The report's
// comparables 1-3 are the first three sales of the comp file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zeb::sample {

// The date of the sample appraisal and of every record the set stamps.
constexpr int kAppraisalYear = 1998, kAppraisalMonth = 5, kAppraisalDay = 12;

struct Sale {
  int32_t street_number;
  const char* street;      // at most 23 characters
  const char* neighborhood;
  const char* map_reference;
  int32_t price;
  int sale_year, sale_month, sale_day;
  int living_area;
  int rooms, bedrooms;
  const char* baths;       // "2.5"
  int year_built;
  float site_acres;
  const char* site_view;   // the grid's 11-character cells from here on
  const char* design;
  const char* basement1;
  const char* basement2;
  const char* heating_cooling;
  const char* garage;
  const char* porches;
  const char* fireplace;
  const char* financing;
  const char* data_source;  // 20 characters
};

// Comparables 1-3 of the sample report.
extern const std::array<Sale, 3> kGridSales;

}  // namespace zeb::sample
