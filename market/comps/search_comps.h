// The search: the search specification screen with its commands, then one scan of
// the comp file along the key the search specification allows, appending the
// positions of the matches to the comparables list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "market/comps/comp_file.h"
#include "market/comps/comp_list.h"
#include "market/comps/search_spec.h"

namespace zeb::comps {

// What a scan saw: records examined and whether Esc stopped it.
struct ScanResult {
  int64_t examined = 0;
  bool stopped = false;
};

// Runs `scan` over the open file, adding matches of `spec` to `list` up to
// `spec.max_list_size`. The counter of examined records (row 23) and the
// list count (row 21) are redrawn at most every few tens of milliseconds
// and once at the end, and Esc is looked for as often, so the terminal
// never slows the scan. A physical scan reopens the file first.
ScanResult RunScan(CompFile& comp, const Scan& scan, const SearchSpec& spec, CompList& list,
                   std::string_view comp_file_name);

// The search specification screen and its commands (F3 clear the search specification,
// F4 clear the list, F5 change the comp file, Alt-F5 save the list, Ctrl-F5
// load it), then the scan on F2. A scan that leaves the list empty says "No
// comps match" on row 24 of the screen shown again. Returns the new list
// count, or 1000 after Esc on the search specification screen.
constexpr int kSearchLeft = 1000;
int SearchComps(CompFile& comp, CompList& list, SearchSpec& spec, std::string_view title,
                std::string& comp_file_name);

// The search specification a browse starts from: everything clear, the list size
// DefaultListSize and, when the report has an appraisal date (YYYYMMDD),
// the date closed from 179 days before it.
SearchSpec FreshSearchSpec(std::string_view appraisal_date);

}  // namespace zeb::comps
