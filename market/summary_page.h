// The market summary page: the report's reconciliation with the
// plausibility warnings, and with laser mode off the market notes beside
// which F2 opens the review window. Also the field table that the summary
// and the two comment pages share.
#pragma once

#include <vector>

#include "market/grid_field.h"
#include "market/market_session.h"

namespace zeb {

// Fields 0 market notes, 1-23 the reconciliation, 24 a scratch field, 25
// and 26 the two texts on their own pages.
constexpr int kSummaryNotes = 0, kSummaryScratch = 24, kCommentsOnMarket = 25,
              kAdditionalComments = 26, kSummaryFieldCount = 27;
constexpr int kSummaryNotesWidth = 244;

// The table over the session's report copy and texts (and `scratch`).
std::vector<GridField> SummaryFields(MarketSession& session, std::span<uint8_t> scratch);

// Runs until `field_command` is a page command.
void RunSummaryPage(MarketSession& session);

}  // namespace zeb
