// The comparables browse of Alt-F2: the search specification screen and a
// comp-by-comp view of the list found, with posting, prints and removal.
#include <array>

#include "kit/screen/format_field.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/init_settings.h"
#include "market/comps/comp_file_list.h"
#include "market/comps/comp_print.h"
#include "market/comps/comp_screen.h"
#include "market/comps/grid_transfer.h"
#include "market/comps/list_analysis.h"
#include "market/comps/report_comps.h"
#include "market/comps/search_comps.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"

namespace zeb::comps {
namespace {

void ShowNumber(int row, int col, int value) {
  PutText(row, col, settings().FieldAttr, FormatField(int32_t(value), 4, kInteger32, ' '));
}

// Here n runs from 1 to 3, one more than the grid column, so the addresses stand on rows 19 to 21.
void ShowColumnAddress(ConstReportView report, int n) {
  PutText(18 + n, 2, settings().FieldAttr,
          FormatField(report.Text(report::Page1Column(n - 1).address1), 24, kLeftText, ' '));
}

// The view's frame: labels, the count, the addresses of comparables 4-6
// and the title.
void DrawListView(const CompList& list, ConstReportView report) {
  DrawCompLabels();
  ShowNumber(17, 6, list.Count());
  for (int n = 1; n <= 3; ++n) ShowColumnAddress(report, n);
  PutText(0, 0, settings().TitleAttr, FormatField("SEARCH COMPARABLES", 26, kCentredText, ' '));
}

// The view of the list until Esc, or until F10 removed its last comp. F6
// (not on the key line, which is full) opens the market analysis of the
// list when the module has one.
void BrowseList(CompFile& comp, CompList& list, ReportView report, ColumnFlags& changed,
                int& mask, const SearchSpec& spec, const std::string& name) {
  int current = 0;
  ClearScreen();
  ReadListedComp(comp, list.At(0));
  DrawListView(list, report);
  ShowCompFields(comp.record);
  Key key = kF2;
  while (key != kEsc) {
    if (key == kF2)
      PutText(24, 0, settings().TitleAttr,
              "F2-Post to Report   F3-List Comps    F4-Full Report   F10-Remove   PgUp/PgDn/Esc");
    ShowNumber(17, 19, current + 1);
    SetCursor(26, 0);
    key = GetKey();
    if (key == kPgUp) {
      if (current > 0) --current;
    } else if (key == kPgDn) {
      if (current + 1 < list.Count()) ++current;
    } else if (key == kF2) {
      const Key which = AskKey("Save to which comp? (4,5,6) 0", settings().FieldAttr, "0456");
      if (which >= '4' && which <= '6') {
        const int n = which - '3';
        PostComp(comp.record, report, n, changed);
        mask |= 1 << (n - 1);
        ShowColumnAddress(report, n);
      }
    } else if (key == kF3) {
      PrintCompList(comp, list);
      DrawCompLabels();
      key = kF2;
    } else if (key == kF4) {
      PrintCompReports(comp, list);
      DrawCompLabels();
      key = kF2;
    } else if (key == kF6 && TheListAnalysis()) {
      TheListAnalysis()(comp, list, spec, name);
      ClearScreen();
      DrawListView(list, report);
      key = kF2;
    } else if (key == kF10) {
      list.Remove(current);
      if (current > 0 && current >= list.Count()) --current;
      ShowNumber(17, 6, list.Count());
      if (list.Count() == 0) return;
    }
    ReadListedComp(comp, list.At(current));
    ShowCompFields(comp.record);
  }
}

}  // namespace

int BrowseComps(ReportView report, ColumnFlags& column_changed) {
  Settings& s = settings();
  const bool record_changed = s.RecordChanged, edit_changed = s.EditChanged;
  const int cursor_offset = s.CursorOffset;
  ClearLine(24, s.FieldAttr);
  std::string name;
  if (ChooseCompFile(name, init_settings().AskCompFile) == 0) return 0;
  CompFile& comp = TheCompFile();
  if (OpenCompFile(comp, 0, name) != kOk) return 0;
  SearchSpec spec = FreshSearchSpec(report.Text(report::kAppraisalDate));
  CompList list;
  if (!AllocateCompList(list)) {
    CloseCompFile(comp);
    return 0;
  }
  spec.max_list_size = int16_t(list.Size());
  int mask = 0;
  for (;;) {
    const int count = SearchComps(comp, list, spec, "SEARCH COMPS", name);
    if (count == kSearchLeft) break;
    if (count <= 0) continue;
    BrowseList(comp, list, report, column_changed, mask, spec, name);
  }
  CloseCompFile(comp);
  // The posted columns keep RecordChanged: the report needs saving.
  s.RecordChanged = record_changed || mask != 0;
  s.EditChanged = edit_changed;
  s.CursorOffset = cursor_offset;
  return mask;
}

}  // namespace zeb::comps
