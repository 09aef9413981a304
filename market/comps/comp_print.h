// The prints of the comparables list: one line per comp with the minimum,
// maximum and average (setup "21", or the screen), and the full report,
// one comp a page (setup "20").
#pragma once

#include <string>
#include <string_view>

#include "market/comps/comp_file.h"
#include "market/comps/comp_list.h"

namespace zeb::comps {

// Asks screen or printer and prints the list with its statistics.
void PrintCompList(CompFile& comp, const CompList& list);
// Prints the full report of every comp of the list.
void PrintCompReports(CompFile& comp, const CompList& list);

// The figures of the statistics block: averages over the comps listed.
struct CompListStatistics {
  int count = 0;
  double price_sum = 0, area_sum = 0, per_foot_sum = 0;
  int32_t price_min = 0, price_max = 0, area_min = 0, area_max = 0;
  double per_foot_min = 0, per_foot_max = 0;
  void Add(const CompRecord& record);
};

// The list line of a comp after the margin, and the price per square foot
// it shows: whole dollars, truncated; 0 without an area.
std::string CompListLine(const CompRecord& record);
int32_t WholePricePerFoot(const CompRecord& record);
// The three statistics lines (minimum, maximum, average) after `margin`.
std::string StatisticsLines(const CompListStatistics& s, std::string_view margin);
// The 25 lines of a comp's full report page, each ending in CR LF.
std::string CompReportPage(const CompRecord& record, std::string_view margin);

// As many blanks as the printer setup's left margin, at most 19.
std::string PrintMargin();
// Reads the comp at `position` into the buffer (Get Direct, 22 accepted).
void ReadListedComp(CompFile& comp, uint32_t position);

}  // namespace zeb::comps
