// merge.dat, the report's data one field per line, which the parent writes
// before it starts the laser module. One table gives every line's source:
// a report field, a cell of a comparable's 21-line block, or one of two
// lines made from several fields.
#pragma once

#include <string>
#include <vector>

#include "market/report/report_image.h"

namespace zeb {

enum class MergeSource {
  kField,          // the text of `field`
  kComparable,     // cell `cell` of comparable `comparable` (0-5)
  kValueAsOfDate,  // month and day of the value estimate, ", 19" and its year
  kInspection,     // "DID" or "DID NOT" from the review appraiser's check boxes
};

struct MergeEntry {
  int line;  // from 1
  MergeSource source;
  ReportField field;   // kField
  int comparable = 0;  // kComparable
  int cell = 0;        // kComparable: 0-20
};

constexpr int kMergeLineCount = 197;
constexpr int kComparableBlockLines = 21;
// The first line of comparable c's block, c = 0-5.
int ComparableBlockStart(int c);
// The report field of cell `cell` (0-20) of a comparable in grid column k.
ReportField ComparableCell(int k, int cell);

// Lines 1 to kMergeLineCount in order, one entry each.
const std::vector<MergeEntry>& MergeLineTable();

// The lines of merge.dat for `report`. Comparables 1-3 come from its grid;
// comparables 4-6 from the grid of `comps_4_to_6` (the market-data module's
// columns) when given, else their lines are empty. CR and LF inside a
// field become blanks so that every field keeps its line number.
std::vector<std::string> MergeLines(const ConstReportView& report,
                                    const ConstReportView* comps_4_to_6 = nullptr);

// Writes MergeLines to `path`, each ended by CR LF, through a temporary
// file renamed into place, so a failed write leaves the old file. Returns
// false when the file cannot be written.
bool WriteMergeFile(const ConstReportView& report, const std::string& path,
                    const ConstReportView* comps_4_to_6 = nullptr);

}  // namespace zeb
