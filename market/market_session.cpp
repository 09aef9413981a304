// The module's texts as fixed buffers.
#include "market/market_session.h"

#include <algorithm>

namespace zeb {

void SetMarketText(MarketText& text, std::string_view value) {
  const size_t n = std::min(value.size(), kMarketTextWidth);
  std::copy_n(value.begin(), n, text.begin());
  std::fill(text.begin() + ptrdiff_t(n), text.end(), 0);
}

}  // namespace zeb
