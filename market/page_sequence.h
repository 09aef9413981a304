// The order of the module's pages: which page a PageState runs, and how
// the states outside the pages wrap around, with laser mode off and on.
#pragma once

namespace zeb {

enum class Page { kGrid1, kGrid2, kSummary, kCommentsOnMarket, kAdditionalComments };

// The page that `page_state` runs, after turning a state that is no page
// into the one it stands for (8 is the last page, states past the last
// page are grid page 1); `page_state` is set to that page's state.
Page ResolvePage(int& page_state, bool laser_mode);

// The additional comments page runs with PageState 11, so that its comment
// library key is that page's. Where it leads afterwards: PgDn (12) to the
// summary (13), PgUp (10) to the comments on market (11), any other way
// out (11) to itself again (12).
int AfterAdditionalComments(int page_state);

}  // namespace zeb
