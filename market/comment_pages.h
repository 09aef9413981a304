// Laser mode's two comment pages: COMMENTS ON MARKET APPROACH (the market
// notes) and ADDITIONAL COMMENTS, each a text of up to 1397 characters with
// F5 for a view of the text as it will be printed.
#pragma once

#include "market/market_session.h"

namespace zeb {

// Runs until `field_command` is a page command.
void RunCommentsOnMarketPage(MarketSession& session);
void RunAdditionalCommentsPage(MarketSession& session);

}  // namespace zeb
