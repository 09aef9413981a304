// What the appraiser asks of the comp file: ranges and words, zero or
// empty meaning "any". From it come the scan (which key, which range) and
// the test of every record the scan reaches.
#pragma once

#include <cstdint>
#include <string>

#include "kit/screen/dates.h"
#include "market/comps/comp_record.h"

namespace zeb::comps {

struct SearchSpec {
  int16_t max_list_size = 0;
  int16_t area_min = 0, area_max = 0;
  int16_t bedrooms_min = 0, bedrooms_max = 0;
  int16_t age_min = 0, age_max = 0;
  int32_t user_min = 0, user_max = 0;
  int32_t price_min = 0, price_max = 0;
  int32_t street_number = 0;
  float per_foot_min = 0, per_foot_max = 0;
  float acres_min = 0, acres_max = 0;
  DateRecord contract_min, contract_max, closed_min, closed_max, modified_min, modified_max,
      system_min, system_max;
  std::string status, id_from, id_to, map, neighborhood, street_name, direction;
  std::string is_new, remodeled, is_private, extra, data_source;
  std::string financing, location, site_view, design, quality, condition, basement, utility,
      heating_cooling, garage, energy, porches, fireplaces, other;
  std::string property_type, common, leasehold;
};

// How a search reads the file. Modes: 0 ID range (or the whole file in
// physical order), 1 exact map reference and price, 2 neighborhood prefix,
// 3 street name prefix, 4 map reference prefix, 5 a date key.
struct Scan {
  int key = 0;
  int mode = 0;
  bool physical = false;  // Step Next over the whole file
  std::string low, high;  // key images
};

// The first rule of the scan table that applies to `spec`.
Scan ChooseScan(const SearchSpec& spec);

// Greater than 0 once `key` (the key image the record manager returned)
// lies beyond the scan's high key.
int KeyPastEnd(std::string_view key, std::string_view high, int mode);

// 1 when `record` meets every criterion of `spec` that the scan mode has
// not already decided; `current_year` counts the age.
int MatchComp(const CompRecord& record, const SearchSpec& spec, int mode, int current_year);

}  // namespace zeb::comps
