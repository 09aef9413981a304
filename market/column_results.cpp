// Running the column arithmetic from the screens and showing its results.
#include "market/column_results.h"

#include <vector>

#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "market/adjustment_math.h"
#include "market/calculators.h"
#include "market/totals.h"
#include "market/grid_field.h"
#include "market/grid_tables.h"
#include "market/report/grid_fields.h"

namespace zeb {
namespace {

bool OnGridPage(const MarketSession& session) {
  return session.shown == ShownPage::kGrid1 || session.shown == ShownPage::kGrid2;
}

// Draws the six cells in the normal attribute first and then the flagged percentages again on top,
// so a percentage that has dropped below its limit loses its highlight.
void ShowResults(MarketSession& session, int k, float gross, float net) {
  const Settings& s = settings();
  const std::vector<GridField> page1 = Page1Fields(session.Report());
  // The field table repeats the same entries for each column, `kColumnStride` apart. The result
  // refers into `page1` and must not outlive it.
  const auto at = [&](int e) -> const GridField& { return page1[size_t(e + kColumnStride * k)]; };
  for (int e : {kP1PlusMark, kP1MinusMark, kP1NetAdjustment, kP1GrossPercent, kP1NetPercent,
                kP1AdjustedPrice})
    ShowGridField(at(e), s.FieldAttr);
  if (gross >= kGrossPercentFlag) ShowGridField(at(kP1GrossPercent), s.HighlightAttr);
  if (net >= kNetPercentFlag) ShowGridField(at(kP1NetPercent), s.HighlightAttr);
}

}  // namespace

// Computes nothing: the percentages that decide the highlight are read back from the cells, whole
// part only, so the cells must already hold current totals.
void ShowPage1Results(MarketSession& session, int k) {
  const std::vector<GridField> page1 = Page1Fields(session.Report());
  const auto percent = [&](int e) {
    return float(LeadingNumber(FieldText(page1[size_t(e + kColumnStride * k)])));
  };
  ShowResults(session, k, percent(kP1GrossPercent), percent(kP1NetPercent));
}

void RecomputeColumn(MarketSession& session, int k) {
  // The totals are written to the report whatever page is shown; only the drawing depends on the
  // page.
  const ColumnTotals totals = ComputeTotals(session.Report(), k);
  if (OnGridPage(session))
    ShowResults(session, k, totals.gross_percent, totals.net_percent);
}

void RecomputeAllColumns(MarketSession& session) {
  for (int k = 0; k < report::kGridColumns; ++k) RecomputeColumn(session, k);
}

void RecomputeLivingAreaAdjustment(MarketSession& session, int k) {
  // The calculation stands first in the condition so that it also runs when grid page 2 is not on
  // the screen.
  if (!ComputeGlaAdjustment(session.Report(), k) || session.shown != ShownPage::kGrid2) return;
  const std::vector<GridField> page2 = Page2Fields(session.Report());
  const GridField& cell = page2[size_t(kP2LivingAreaAdjustment + kColumnStride * k)];
  ShowGridField(cell, AdjustmentAttr(session, k, FieldText(cell)));
}

void RecomputePricePerSquareFoot(MarketSession& session, int k) {
  // Here too the report is updated first, and the cell is drawn only if a price was computed and
  // page 1 is showing.
  if (!ComputePricePerSqFt(session.Report(), k) || session.shown != ShownPage::kGrid1) return;
  const std::vector<GridField> page1 = Page1Fields(session.Report());
  ShowGridField(page1[size_t(kP1PricePerSqFt + kColumnStride * k)], settings().FieldAttr);
}

uint8_t AdjustmentAttr(const MarketSession& session, int k, std::string_view adjustment) {
  const std::string_view price = session.report.View().Text(report::Page1Column(k).sales_price);
  return Exceeds10Percent(price, adjustment) ? settings().HighlightAttr : settings().FieldAttr;
}

}  // namespace zeb
