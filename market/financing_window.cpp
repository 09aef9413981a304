// The financing window: a framed view of COMMENTS ON GENERAL MARKET
// CONDITIONS, opened and closed with F2 while a financing description is
// edited.
#include "market/financing_window.h"

#include <array>
#include <string>

#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/screen/window.h"
#include "kit/services/init_settings.h"
#include "market/edit_grid_field.h"
#include "market/report/report_fields.h"
#include "platform/console/cp437.h"

namespace zeb {
namespace {

// Edits the financing descriptions in a loop while a framed window can show the report's market
// conditions text. Each round runs EditGridField, applies the copy rule to a changed text starting
// with '=', and then reads session.last_key and session.field_command to toggle the window, move
// to another financing description or stop. On the way out the window is closed and row 23, saved
// at the start, is put back.
constexpr int kFinancing1 = 20, kFinancing2 = 22;
constexpr int kTextLines = 6, kTextWidth = 50;

WindowHandle OpenFinancingWindow(ConstReportView report) {
  Settings& s = settings();
  WindowHandle window = OpenWindow(2, 13, 21, 8, 52, s.InputAttr, s.InputAttr, false);
  if (!window) return window;
  PutText(13, 21, s.InputAttr, " FINANCING (General prevalent market conditions)");
  PutText(14, 20, s.InputAttr, "\xC7" + std::string(52, '\xC4') + "\xB6");
  const std::string_view text = report.Text(report::kMarketConditions);
  const int cursor = s.CursorOffset;
  // NextTextChunk keeps its place in the text in CursorOffset, so it starts at 0 here, and the
  // editor's own offset is put back after the six rows.
  s.CursorOffset = 0;
  for (int i = 0; i < kTextLines; ++i)
    PutText(15 + i, 22, s.TitleAttr, NextTextChunk(text, kTextWidth));
  s.CursorOffset = cursor;
  return window;
}

bool IsFinancing(const GridPage& page, int field) {
  if (field < kPage1FirstColumnField || field >= kPage1FieldCount) return false;
  const int e = page.Relative(field);
  return e == kFinancing1 || e == kFinancing2;
}

}  // namespace

void EditFinancing(GridPage& page, int field, int start) {
  MarketSession& session = page.session();
  Settings& s = settings();
  std::array<uint8_t, 80 * 2> row23{};
  SaveRect(row23, 23, 0, 1, 80);
  ClearLine(23, s.FieldAttr);
  PutText(23, 0, s.FieldAttr, "F2 - Toggle Financing Window on/off.");
  WindowHandle window;
  if (init_settings().AutoOpenWindows) window = OpenFinancingWindow(session.report.View());
  int current = field;
  for (;;) {
    const std::string before(FieldText(page.field(current)));
    const bool changed_before = s.EditChanged;
    // Lowering the flag shows whether this edit alone changed something; the earlier state is
    // joined in again below.
    s.EditChanged = false;
    EditGridField(session, page.fields(), current, start);
    start = 0;
    if (s.EditChanged) {
      session.column_changed[size_t(page.Column(current) + 1)] = true;
      const std::string_view now = FieldText(page.field(current));
      if (now != before && now.starts_with('='))
        session.field_command = page.CopyRule(current, session.field_command, before);
    }
    s.EditChanged = s.EditChanged || changed_before;
    if (session.last_key == kF2) {
      if (window) {
        CloseWindow(window);
      } else {
        window = OpenFinancingWindow(session.report.View());
      }
    }
    if (session.field_command == current || !IsFinancing(page, session.field_command)) {
      // F2 comes back with the index unchanged and edits on; another key that stays on the field
      // or points outside the financing descriptions ends the loop.
      if (session.last_key == kF2) continue;
      break;
    }
    current = session.field_command;
    session.return_field = current;
  }
  CloseWindow(window);
  RestoreRect(row23, 23, 0, 1, 80);
  SetCursor(26, 0);
}

}  // namespace zeb
