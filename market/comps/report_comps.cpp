// The save offer at the module's end: the subject and every changed
// comparable column, each reviewed on the comp screen before it is stored.
#include "market/comps/report_comps.h"

#include <array>
#include <string>

#include "kit/screen/format_field.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/init_settings.h"
#include "market/comps/comp_file.h"
#include "market/comps/comp_file_list.h"
#include "market/comps/comp_screen.h"
#include "market/comps/edit_comp.h"
#include "market/comps/grid_transfer.h"
#include "market/report/report_fields.h"

namespace zeb::comps {
namespace {

// Indexed by property number like ColumnFlags: 0 is the subject, 1 to 3 the comparable columns.
constexpr std::array<const char*, 4> kTitles{"SUBJECT", "COMPARABLE # 1", "COMPARABLE # 2",
                                             "COMPARABLE # 3"};
// F2, F3, F5, PgDn and F10.
constexpr std::string_view kExitKeys = "<=?QD";

// Comparable IDs count from 0, so property 2 has CompId(1).
ReportField PropertyId(int i) { return i == 0 ? report::kSubjectCompId : report::CompId(i - 1); }

void ShowFileName(const std::string& name) {
  PutText(22, 0, settings().TitleAttr, "File: " + name);
}

// Exactly one of the two key names gets FieldAttr, to show where the data came from. Column 34 is
// where "F3" begins in the help line of DrawProperty.
void MarkSource(bool from_report) {
  PutText(23, 0, from_report ? settings().FieldAttr : settings().TitleAttr, "F2");
  PutText(23, 34, from_report ? settings().TitleAttr : settings().FieldAttr, "F3");
}

void DrawProperty(int i, const std::string& name) {
  DrawCompLabels();
  PutText(0, 0, settings().TitleAttr, FormatField(kTitles[size_t(i)], 28, kCentredText, ' '));
  ShowFileName(name);
  PutText(23, 0, settings().TitleAttr,
          "F2-Import Data From Report        F3-Reread Data From Disk        F5-Change File");
  PutText(24, 0, settings().TitleAttr,
          "F10 Save Comp         PgDn-Save Comp & Goto Next Comp         Esc-Next Comp/Done");
  // Must follow the help line, which would otherwise paint over the marks.
  MarkSource(true);
}

// The comp is in the file now: the column is no longer changed, and the
// report remembers which comp it is.
void Stored(CompFile& comp, ReportView report, int i, ColumnFlags& changed) {
  changed[size_t(i)] = false;
  report.SetText(PropertyId(i), RightJustifyNumber(comp.record.Text(kId), kId.width));
}

// One property on the comp screen; false when the comp file could not be
// opened again after F5, which ends the offer.
bool SaveProperty(CompFile& comp, ReportView report, int i, ColumnFlags& column_changed,
                  std::string& name) {
  const std::string key_text(report.Text(PropertyId(i)));
  LoadCompById(comp, key_text);
  ImportFromReport(report, i, comp.record);
  // The report may name the comp itself (the subject's "S" ID): that comp,
  // when stored, is read first, so the save updates what it read.
  const std::string id = RightJustifyNumber(comp.record.Text(kId), kId.width);
  if (!Trim(id).empty() && id != comp.read_id) {
    LoadCompById(comp, id);
    ImportFromReport(report, i, comp.record);
  }
  DrawProperty(i, name);
  settings().EditChanged = true;
  settings().RecordChanged = true;
  bool saved = false;
  for (;;) {
    bool changed = false;
    const Key key = EditComp(comp, kExitKeys, changed);
    saved = saved || changed;
    if (key == kEsc) break;
    if (key == kF2) {
      ImportFromReport(report, i, comp.record);
      ShowCompFields(comp.record);
      MarkSource(true);
    } else if (key == kF3) {
      LoadCompById(comp, key_text);
      ShowCompFields(comp.record);
      MarkSource(false);
    } else if (key == kF5) {
      std::string chosen = name;
      if (ChooseCompFile(chosen, true) == 1) {
        name = chosen;
        CloseCompFile(comp);
        if (OpenCompFile(comp, 0, name) != kOk) {
          if (saved) Stored(comp, report, i, column_changed);
          return false;
        }
      }
      ShowFileName(name);
      LoadCompById(comp, key_text);
      ShowCompFields(comp.record);
    } else if (key == kF10 || key == kPgDn) {
      size_t length = kCompSize;
      if (ValidateAndSaveComp(comp, length) == kOk) {
        NormalizeComp(comp.record, length);
        Stored(comp, report, i, column_changed);
        saved = false;
      }
      ShowCompFields(comp.record);
      settings().EditChanged = settings().RecordChanged = false;
      if (key == kPgDn) return true;
    }
  }
  if (saved) Stored(comp, report, i, column_changed);
  return true;
}

}  // namespace

void SaveReportComps(ReportView report, ColumnFlags& column_changed) {
  Settings& s = settings();
  // Editing overwrites these three settings, which belong to the caller too. Every return below
  // goes through give_back.
  const bool record_changed = s.RecordChanged, edit_changed = s.EditChanged;
  const int cursor_offset = s.CursorOffset;
  const auto give_back = [&] {
    s.RecordChanged = record_changed;
    s.EditChanged = edit_changed;
    s.CursorOffset = cursor_offset;
  };
  // N and Esc both decline, before a comp file is chosen or opened.
  if (AskKey("Save COMPS ? (Y/N) Y", s.FieldAttr, "YN\x1B") != 'Y') return give_back();
  ClearLine(24, s.FieldAttr);
  std::string name;
  if (ChooseCompFile(name, init_settings().AskCompFile) == 0) return give_back();
  CompFile& comp = TheCompFile();
  if (OpenCompFile(comp, 0, name) != kOk) return give_back();
  for (int i = 0; i < 4; ++i) {
    if (!column_changed[size_t(i)]) continue;
    // After a failed reopen the remaining properties are not offered and keep their changed flags.
    if (!SaveProperty(comp, report, i, column_changed, name)) break;
  }
  CloseCompFile(comp);
  give_back();
}

}  // namespace zeb::comps
