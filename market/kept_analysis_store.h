// The market analysis kept with the market report: record type 4 of
// ADDM.DAT (market/analysis/kept_analysis.h), read when the analysis
// screen first opens and written by the save of the market report.
#pragma once

#include <optional>

#include "market/analysis/kept_analysis.h"
#include "market/market_session.h"
#include "platform/recordmgr/codes.h"

namespace zeb {

// Reads the report's kept analysis into `kept` (none when there is none).
// Returns 0 or 4; other statuses have been shown on row 24.
Status LoadKeptAnalysis(ConstReportView report, std::optional<analysis::KeptAnalysis>& kept);

// Merges a stored record another station wrote since `state.stored` was
// read: its rates of the kinds this station did not take are kept.
analysis::KeptAnalysis MergeKeptAnalysis(const AnalysisState& state,
                                         const std::optional<analysis::KeptAnalysis>& now_stored);

// Writes the session's pending analysis, when it has one, re-reading the
// stored record first (MergeKeptAnalysis). Returns the status; on 0 the
// pending analysis becomes the stored one.
Status SavePendingAnalysis(MarketSession& session);

}  // namespace zeb
