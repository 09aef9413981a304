// Alt-F2 in any field: the comparable sales database, and the recomputing
// of the grid columns it posted into.
#pragma once

#include "market/market_session.h"

namespace zeb {

// Runs BrowseComps. Posted columns count as a change and are recomputed.
// On a grid page `field_command` becomes kRedrawAfterSearch so that the
// page is drawn again; elsewhere rows 0-22 are put back as they were.
void RunCompSearch(MarketSession& session);

}  // namespace zeb
