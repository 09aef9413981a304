// ZEBMKT2's unsaved work kept for a hang-up: at every wait for a key the
// module prepares its recovery file (REPORT01.MKR beside REPORT01.RPT, or
// REPORT01.MKR.2 and on while that holds another station's work), which
// the SIGHUP/SIGTERM handler writes, and at the next start on that report
// it offers to put the work back on the screen. The file's parts:
//   0  the market record as this station loaded it (the base of the merge
//      when the restored work is saved)
//   1  the market record as the save would build it now (the field being
//      edited included, as typed so far)
//   2  the ColumnChanged flags of the subject and comparables 4-6, "0"/"1"
#pragma once

#include <span>
#include <string>
#include <vector>

#include "market/market_session.h"
#include "platform/console/hangup_file.h"

namespace zeb {

constexpr const char* kMarketRecoveryModule = "MKT2";

// The recovery file of the report file `report_path`.
std::string MarketRecoveryPath(const std::string& report_path);

// Prepares the hang-up file `path` from the session when it holds work not
// saved (its record differs from the one loaded, or a column is marked
// changed); otherwise a hang-up writes nothing. The files whose work was
// `restored` are in it: a hang-up replaces them.
void KeepUnsavedWork(MarketSession& session, const std::string& path,
                     std::span<const HeldFile> restored);

// At start, after the load: each recovery file of `path` (the plain name
// and the numbered ones, the oldest work first) is offered on row 24
// ("Unsaved changes from <date time> were kept. Restore them? (Y/N)").
// Y puts the work back as unsaved changes (the record it was based on
// becomes the base of the save's merge); a second Y takes in the parts
// that work changed, asking where both changed one. Returns the files put
// back: the caller removes them once the module ends normally (each only
// while its name still holds it), so that work put back and lost again to
// SIGKILL is offered once more. N sets a file aside as PATH.old. A damaged
// file is said so and set aside, one of another report said so and left
// alone; one older than the stored record's last save is said so before
// the question.
std::vector<HeldFile> OfferUnsavedWork(MarketSession& session, const std::string& path);

}  // namespace zeb
