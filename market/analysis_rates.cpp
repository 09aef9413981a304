/*
 * Puts a fitted rate into the report's grid and recomputes the columns that depend on it. The
 * time, garage and site rates are typed as "/figure" into a cell of each comparable, where the
 * cell's calculator turns the figure into an amount. The living-area rate is a single figure in
 * the subject's column, from which each comparable's adjustment is worked out again. In the
 * session's change flags the subject has index 0 and comparable k has k + 1.
 */
#include "market/analysis_rates.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "kit/screen/settings.h"
#include "market/analysis/field_reading.h"
#include "market/analysis/report_sales.h"
#include "market/calculators.h"
#include "market/cell_numbers.h"
#include "market/column_results.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

// A column counts as filled when its sales price is above zero; the three calculator rates pass
// over the others.
bool ColumnHasSale(ConstReportView report, int k) {
  return LongValue(report.Text(report::Page1Column(k).sales_price)) > 0;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Types "/input" into `cell` of column k and runs its calculator; where it
// computes nothing the cell gets its text back. Whether the cell changed.
bool TypeIntoCalculator(MarketSession& session, int k, ReportField cell, const std::string& input) {
  ReportView report = session.Report();
  const std::string before(report.Text(cell));
  report.SetText(cell, "/" + input);
  if (!RunCellCalculator(report, k, cell)) report.SetText(cell, before);
  // The texts are compared, so a rate that gives the amount already in the cell is no change and
  // causes no recomputing.
  const bool changed = report.Text(cell) != before;
  if (changed) {
    RecomputeColumn(session, k);
    session.column_changed[size_t(k + 1)] = true;
  }
  return changed;
}

int Changed(int columns) {
  if (columns > 0) settings().RecordChanged = true;
  return columns;
}

}  // namespace

int TakeLivingAreaRate(MarketSession& session, double per_square_foot) {
  ReportView report = session.Report();
  const ReportField rate = report::Page1SubjectColumn().living_area_adjustment;
  // Saved before the new rate is written, because the recomputing below overwrites these cells.
  std::string before[report::kGridColumns];
  for (int k = 0; k < report::kGridColumns; ++k)
    before[k] = report.Text(report::Page2Column(k).living_area_adjustment);
  report.SetText(rate, Fixed(per_square_foot, 2));
  // The subject's rate is itself part of the report, so the change is flagged even if no
  // comparable's adjustment moves.
  settings().RecordChanged = true;
  session.column_changed[0] = true;
  int columns = 0;
  for (int k = 0; k < report::kGridColumns; ++k) {
    RecomputeLivingAreaAdjustment(session, k);
    RecomputeColumn(session, k);
    if (report.Text(report::Page2Column(k).living_area_adjustment) != before[k]) {
      session.column_changed[size_t(k + 1)] = true;
      ++columns;
    }
  }
  return columns;
}

int TakeTimeRate(MarketSession& session, double percent_per_month) {
  int columns = 0;
  // For example 0.35 percent a month is typed as "/4.20".
  for (int k = 0; k < report::kGridColumns; ++k)
    if (ColumnHasSale(session.Report(), k))
      columns +=
          TypeIntoCalculator(session, k, report::Page1Column(k).adjustment[report::kDateOfSaleRow],
                             Fixed(12.0 * percent_per_month, 2));
  return Changed(columns);
}

int TakeGarageRate(MarketSession& session, double per_stall) {
  int columns = 0;
  for (int k = 0; k < report::kGridColumns; ++k)
    if (ColumnHasSale(session.Report(), k))
      columns +=
          TypeIntoCalculator(session, k, report::Page2Column(k).adjustment[report::kGarageCarport],
                             Fixed(std::round(per_stall), 0));
  return Changed(columns);
}

int TakeSiteRate(MarketSession& session, double per_acre) {
  const ConstReportView report = session.Report();
  const std::optional<double> subject =
      analysis::SubjectFromReport(report).figures[analysis::kSite];
  // Without a subject site there is no difference to price, so no cell is touched.
  if (!subject) return 0;
  const double site_value = LongValue(report.Text(report::kSiteValue));
  int columns = 0;
  for (int k = 0; k < report::kGridColumns; ++k) {
    if (!ColumnHasSale(report, k)) continue;
    const report::Page1Comparable& c = report::Page1Column(k);
    const std::optional<double> comp =
        analysis::ReadSiteAcres(report.Text(c.description[report::kSiteViewRow]));
    if (!comp) continue;
    // With a site value of 50000, a rate of 20000 an acre, a subject of 0.50 acres and a
    // comparable of 0.30, the figure typed is 50000 - 4000 = 46000, which the calculator turns
    // into an adjustment of 4000.
    const double typed = site_value - std::round(per_acre * (*subject - *comp));
    columns += TypeIntoCalculator(session, k, c.adjustment[report::kSiteViewRow], Fixed(typed, 0));
  }
  return Changed(columns);
}

}  // namespace zeb
