// F1 on any page of ZEBMKT2: the keys of the page on the screen, in a
// window over it (the README's key table, the rows for that page); Esc
// closes it and the page is as it was.
#pragma once

#include "market/market_session.h"

namespace zeb {

void ShowPageHelp(const MarketSession& session);

}  // namespace zeb
