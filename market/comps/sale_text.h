// The texts the grid holds for a comp's address and date of sale, and
// their conversion to and from the comp record's fields.
#pragma once

#include <string>
#include <string_view>

#include "market/comps/comp_record.h"

namespace zeb::comps {

// "123 N MAIN ST" into street number 123, direction N and street MAIN ST.
// Without a number followed by a blank the number keeps its value, without
// a direction prefix ("N ", "S ", "E ", "W ", "N.", ...) the direction
// keeps its; a number of more than 6 digits belongs to the street name.
void ParseAddress(std::string_view text, CompRecord& record);

// "6/95" (month/year), "6/15/95" (month/day/year) or "6/95,7/95" (contract
// and closed month/year) into the contract date (`to_contract`) or the
// closed date; years are two digits plus 1900. Any other form changes
// nothing.
void ParseSaleDate(std::string_view text, bool to_contract, CompRecord& record);

// The date of sale as the grid shows it: "06/95,07/95", or "06/05/95"
// for a closed date alone.
std::string FormatSaleDate(CompRecord& record);

}  // namespace zeb::comps
