// The two grid pages of comparables 4-6, run by the main loop for
// PageState 9 and 10. Each returns when `field_command` is a page command
// (1000 or more), leaving `page_state` and `return_field` for the next page.
#pragma once

#include "market/market_session.h"

namespace zeb {

void RunGridPage1(MarketSession& session);
void RunGridPage2(MarketSession& session);

}  // namespace zeb
