// The calculator cells of the grid pages around the adjustment arithmetic.
#include "market/calculator_cells.h"

#include <cstdio>
#include <string>

#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/adjustments.h"
#include "market/column_results.h"
#include "market/edit_grid_field.h"

namespace zeb {
namespace {

constexpr int kProposalRow = 23;

void ShowProposalLine(const char* text) {
  PutText(kProposalRow, 0, settings().FieldAttr, FormatField(text, 80, kLeftText, ' '));
}

void RestoreRow23() {
  ClearLine(kProposalRow, settings().TitleAttr);
  PutText(kProposalRow, 0, settings().TitleAttr, "Press ALT-F2 to search comparable database");
}

}  // namespace

bool ShowDaysOld(MarketSession& session, int k) {
  const int32_t days = DaysOld(session.report.View(), k + 1);
  if (days == kNoDaysOld) return false;
  char text[64];
  std::snprintf(text, sizeof text, "This comp is %ld days old.", long(days));
  ShowProposalLine(text);
  return true;
}

bool RunTimeCalculator(MarketSession& session, int k) {
  return ComputeTimeAdjustment(session.Report(), k + 1);
}

bool RunSiteCalculator(MarketSession& session, int k) {
  return ComputeSiteAdjustment(session.Report(), k + 1);
}

bool RunUnitCalculator(MarketSession& session, int k, int row) {
  return ComputeUnitAdjustment(session.Report(), k + 1, row);
}

void EditAgeAdjustment(MarketSession& session, std::span<const GridField> fields, int field,
                       int start) {
  const int k = (field - 14) / 30;
  const int32_t proposal = ComputeAgeAdjustment(session.report.View(), k + 1);
  if (proposal != 0) {
    char text[80];
    std::snprintf(text, sizeof text, "Calculated Age Adjustment = %ld.  Press F2 to Post.",
                  long(proposal));
    ShowProposalLine(text);
  }
  EditGridField(session, fields, field, start);
  if (proposal != 0 && session.last_key == kF2) {
    SetFieldText(fields[size_t(field)], std::to_string(proposal));
    settings().EditChanged = settings().RecordChanged = true;
    ShowGridField(fields[size_t(field)], settings().FieldAttr);
    RecomputeColumn(session, k);
  }
  if (proposal != 0) RestoreRow23();
}

}  // namespace zeb
