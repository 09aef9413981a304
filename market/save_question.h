// The question that saves the module's market report, asked at the end and
// on Alt-F10.
#pragma once

#include "market/market_session.h"

namespace zeb {

// Only when the report counts as changed (`RecordChanged`): asks "Save
// Market Data Analysis Report? (Y/N) Y" and on Y saves comparables 4-6 and
// the two texts into ADDM.DAT. Returns whether they were saved. A save the
// record manager refuses says so on row 24, leaves `RecordChanged` set and
// returns false; the data stays as it is on the screen.
bool AskSaveMarketReport(MarketSession& session);

}  // namespace zeb
