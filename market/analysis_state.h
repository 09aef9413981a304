// What the market-data module holds of the market analysis for the
// report: the analysis kept with it (ADDM.DAT record type 4) as this
// station read it, and what this station took since, stored by the next
// save of the market report.
#pragma once

#include <optional>
#include <vector>

#include "market/analysis/kept_analysis.h"
#include "market/analysis/reconciliation.h"

namespace zeb {

struct AnalysisState {
  bool read = false;                              // the stored record has been looked for
  std::optional<analysis::KeptAnalysis> stored;   // as read (none when there was none)
  std::optional<analysis::KeptAnalysis> pending;  // taken here, not saved yet
  std::vector<uint8_t> taken_here;                // the rates' kinds this station took
  // Comparables 1-3 of the parent's report, taken at start (the module's
  // copy holds 4-6 in the same cells).
  std::vector<analysis::GridComparable> parent_grid;
};

}  // namespace zeb
