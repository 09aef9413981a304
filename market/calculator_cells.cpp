// The calculator cells of the grid pages around the adjustment arithmetic.
#include "market/calculator_cells.h"

#include <optional>
#include <string>

#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/calculators.h"
#include "market/column_results.h"
#include "market/edit_grid_field.h"

namespace zeb {
namespace {

constexpr int kProposalRow = 23;

void ShowProposalLine(std::string_view text) {
  // Filled to 80 columns so that a short message covers the whole of the row's former text.
  PutText(kProposalRow, 0, settings().FieldAttr, FormatField(text, 80, kLeftText, ' '));
}

void RestoreRow23() {
  ClearLine(kProposalRow, settings().TitleAttr);
  PutText(kProposalRow, 0, settings().TitleAttr, "Press ALT-F2 to search comparable database");
}

}  // namespace

bool ShowDaysOld(MarketSession& session, int k) {
  // Without both dates row 23 is left as it was, and the false result tells the caller so.
  const std::optional<int32_t> days = DaysOld(session.report.View(), k);
  if (!days) return false;
  ShowProposalLine(DaysOldMessage(*days));
  return true;
}

bool RunCalculator(MarketSession& session, int k, ReportField cell) {
  return RunCellCalculator(session.Report(), k, cell);
}

void EditAgeAdjustment(MarketSession& session, std::span<const GridField> fields, int field,
                       int start) {
  // Columns are 30 fields apart and column 0 starts at field 14: field 50 gives 36 / 30, column 1.
  const int k = (field - 14) / 30;
  const std::optional<int32_t> proposal = ComputeAgeAdjustment(session.report.View(), k);
  if (proposal) ShowProposalLine(AgeAdjustmentMessage(*proposal));
  EditGridField(session, fields, field, start);
  // EditGridField must have run before this test, as last_key is read for the key that ended the
  // edit. F2 replaces whatever was typed with the proposal computed before the edit.
  if (proposal && session.last_key == kF2) {
    SetFieldText(fields[size_t(field)], std::to_string(*proposal));
    settings().EditChanged = settings().RecordChanged = true;
    ShowGridField(fields[size_t(field)], settings().FieldAttr);
    RecomputeColumn(session, k);
  }
  // Whatever key ended the edit, the search hint returns, but only if a proposal had replaced it.
  if (proposal) RestoreRow23();
}

}  // namespace zeb
