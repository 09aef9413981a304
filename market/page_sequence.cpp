// The PageState table.
#include "market/page_sequence.h"

#include "market/market_session.h"

namespace zeb {

// State 8 is replaced before the switch, so it resolves like the last page itself: 13 with laser
// mode, 11 without.
Page ResolvePage(int& page_state, bool laser_mode) {
  if (page_state == kGridPage1 - 1) page_state = laser_mode ? kLaserSummaryPage : kSummaryOrCommentsPage;
  switch (page_state) {
    case kGridPage1: return Page::kGrid1;
    case kGridPage2: return Page::kGrid2;
    case kSummaryOrCommentsPage: return laser_mode ? Page::kCommentsOnMarket : Page::kSummary;
    case kAdditionalCommentsPage:
      if (laser_mode) return Page::kAdditionalComments;
      break;
    case kLaserSummaryPage:
      if (laser_mode) return Page::kSummary;
      break;
    default: break;
  }
  // Reached for 12 and 13 without laser mode and for 14 with it. Resetting the state lets the next
  // PgDn count on from 9.
  page_state = kGridPage1;
  return Page::kGrid1;
}

int AfterAdditionalComments(int page_state) {
  switch (page_state) {
    case kAdditionalCommentsPage: return kLaserSummaryPage;
    case kGridPage2: return kSummaryOrCommentsPage;
    default: return kAdditionalCommentsPage;
  }
}

}  // namespace zeb
