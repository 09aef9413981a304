// ZEBMKT2's unsaved work kept for a hang-up: at every wait for a key the
// module prepares its recovery file (REPORT01.MKR beside REPORT01.RPT),
// which the SIGHUP/SIGTERM handler writes, and at the next start on that
// report it offers to put the work back on the screen. The file's parts:
//   0  the market record as this station loaded it (the base of the merge
//      when the restored work is saved)
//   1  the market record as the save would build it now (the field being
//      edited included, as typed so far)
//   2  the ColumnChanged flags of the subject and comparables 4-6, "0"/"1"
#pragma once

#include <string>

#include "market/market_session.h"

namespace zeb {

constexpr const char* kMarketRecoveryModule = "MKT2";

// The recovery file of the report file `report_path`.
std::string MarketRecoveryPath(const std::string& report_path);

// Prepares the hang-up file `path` from the session when it holds work not
// saved (its record differs from the one loaded, or a column is marked
// changed); otherwise a hang-up writes nothing.
void KeepUnsavedWork(MarketSession& session, const std::string& path);

// At start, after the load: a recovery file at `path` is offered on row 24
// ("Unsaved changes from <date time> were kept. Restore them? (Y/N)").
// Y puts the work back as unsaved changes (the record it was based on
// becomes the base of the save's merge) and returns true: the caller
// removes the file once the module ends normally, so that work put back
// and lost again to SIGKILL is offered once more. N sets the file aside
// as PATH.old. A damaged file is said so and set aside, one of another
// report said so and left alone; one older than the stored record's last
// save is said so before the question.
bool OfferUnsavedWork(MarketSession& session, const std::string& path);

}  // namespace zeb
