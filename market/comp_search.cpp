// The hand-over to the comparable sales database and back.
#include "market/comp_search.h"

#include <array>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/analysis_screen.h"
#include "market/column_results.h"
#include "market/comps/list_analysis.h"
#include "market/report/grid_fields.h"

namespace zeb {

void RunCompSearch(MarketSession& session) {
  // Noted before the browse takes over the screen: a grid page is drawn again by command, any
  // other page gets its saved rows back.
  const bool grid = session.shown == ShownPage::kGrid1 || session.shown == ShownPage::kGrid2;
  constexpr int kRows = 23;
  std::array<uint8_t, kRows * 80 * 2> saved{};
  if (!grid) SaveRect(saved, 0, 0, kRows, 80);
  bool rates_taken = false;
  int posted = 0;
  {
    const comps::ScopedListAnalysis analysis(
        [&](comps::CompFile& comp, const comps::CompList& list, const comps::SearchSpec& spec,
            const std::string& name) {
          // The call stands left of || so that a second F6 still runs the screen after a rate was
          // taken.
          rates_taken = RunMarketAnalysis(session, comp, list, spec, name) || rates_taken;
        });
    // BrowseComps puts RecordChanged back unless it posted, so a taken rate is marked after it
    // returns.
    posted = comps::BrowseComps(session.Report(), session.column_changed);
  }
  // A rate put into the calculators changed the grid as typing would.
  if (rates_taken) settings().RecordChanged = true;
  if (posted != 0) {
    settings().RecordChanged = true;
    for (int k = 0; k < report::kGridColumns; ++k) {
      // Bit k stands for comparable k + 4: 0b010 is comparable 5.
      if ((posted & (1 << k)) == 0) continue;
      // The totals include this adjustment, so it comes first.
      RecomputeLivingAreaAdjustment(session, k);
      RecomputeColumn(session, k);
    }
  }
  if (grid) {
    session.field_command = kRedrawAfterSearch;
  } else {
    RestoreRect(saved, 0, 0, kRows, 80);
  }
}

}  // namespace zeb
