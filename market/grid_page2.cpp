// Grid page 2: room count, living area and the twelve page-2 rows of the
// subject and comparables 4-6, and each column's extra adjustment.
#include <string>

#include "kit/screen/field_editor.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "market/calculator_cells.h"
#include "market/cell_check.h"
#include "market/column_results.h"
#include "market/edit_grid_field.h"
#include "market/grid_page.h"
#include "market/grid_pages.h"
#include "market/report/grid_fields.h"

namespace zeb {
namespace {

// Runs one visit to grid page 2 around a single integer: `field_command` is the index of the next
// field or, from `kPreviousPage` up, the command that ends the visit. Each round edits one field,
// refigures what depends on it, then lets the rules for leaving the page, copying, ratings and
// signs alter the cell and the destination. The sign a description proposes waits for the
// following round. `return_field` and `page_state` in the session tell page 1 where to put the
// cursor.
constexpr int kSubjectBaths = 2, kSubjectLastDescription = 15, kLastAdjustment = 45,
              kLastDescription = 44;

class Page2Loop {
 public:
  explicit Page2Loop(MarketSession& session) : s_(session), page_(session, 2) {}

  void Run() {
    s_.field_command = page_.Enter();
    while (s_.field_command < kPreviousPage) Step();
    if (area_line_shown_) RestoreRow23();
  }

 private:
  void Step() {
    Settings& st = settings();
    // `return_field` still names the field of the previous round here. The proposed sign must be
    // in the cell before `before` is read below: a lone "+" or "-" makes the edit start at 1,
    // behind the sign.
    if (left_changed_) AutomaticSignAfter(s_.return_field);
    const int current = s_.field_command;
    const int k = page_.Column(current);
    const int e = page_.Relative(current);
    s_.return_field = current;
    const GridField& f = page_.field(current);
    // A copy, because the edit overwrites the bytes `FieldText` looks at and the copy rule needs
    // the old text.
    const std::string before(FieldText(f));
    const int start = page_.IsColumnAdjustment(current) && (before == "+" || before == "-") ? 1 : 0;
    const bool area = IsAreaField(current);
    if (area) ShowAreaLine();
    // Cleared so that the flag read after the edit speaks for this field alone.
    st.EditChanged = false;
    // The forms program keeps the subject; the module stores comparables
    // 4-6 only, so a change here lasts for this run's arithmetic alone.
    EditGridField(s_, page_.fields(), current, start,
                  k < 0 ? "SUBJECT: the forms program keeps the subject; change it there (not saved here)"
                        : "");
    const bool changed = st.EditChanged;
    if (changed) AfterChange(current, k, e);
    // `CellOf` indexes the report's columns with k, so the subject (k < 0) must not get this far.
    if (k >= 0 && RunCalculator(s_, k, CellOf(k, e))) {
      page_.ShowField(current);
      RecomputeColumn(s_, k);
    }
    if (area && !IsAreaField(s_.field_command)) RestoreRow23();
    LeavePage(current, k, e);
    // Read after `LeavePage`, which may have replaced the field index by a page command. The guard
    // below keeps `CopyRule`'s destination from overwriting such a command.
    int next = s_.field_command;
    if (changed && f.d.type == kLeftText && before != FieldText(f) && FieldText(f).starts_with('='))
      next = page_.CopyRule(current, next, before);
    if (page_.IsDescription(current)) page_.ExpandRating(current);
    if (s_.field_command < kPreviousPage) s_.field_command = next;
    if (page_.IsColumnAdjustment(current) ||
        (k >= 0 && (e == kP2RoomAdjustment || e == kP2LivingAreaAdjustment)))
      page_.SignRule(current);
    WrapCommand();
    // Slot 0 belongs to the subject, whose k is -1; column k uses slot k + 1.
    if (changed) s_.column_changed[size_t(k + 1)] = true;
    // F10 goes to the top of the next column: from the subject to column 0, from column 2 to (2 +
    // 1) % 3 = 0.
    if (s_.last_key == kF10 && s_.field_command < kPreviousPage)
      s_.field_command = page_.FieldOf(k < 0 ? 0 : (k + 1) % 3, kPage2FirstColumnField);
    left_changed_ = changed && (s_.last_key == kEnter || s_.last_key == kRight);
  }

  // The report cell of a page-2 adjustment of column k; the unit
  // calculators take only some of them.
  static ReportField CellOf(int k, int e) {
    const report::Page2Comparable& c = report::Page2Column(k);
    if (e == kP2LivingAreaAdjustment) return c.living_area_adjustment;
    if (e == kP2RoomAdjustment) return c.room_adjustment;
    // From the first description on, descriptions have even e and adjustments odd e, as in the
    // last pair 44 and 45, so half the distance is the row.
    if (e >= kP2FirstDescription && e % 2 == 1) return c.adjustment[size_t((e - kP2FirstDescription) / 2)];
    return c.description[0];
  }

  // Also asked about `field_command`, which may be -1 or a page command; the range check answers
  // false for those before `Relative` is used.
  bool IsAreaField(int field) const {
    if (field == kP2SubjectLivingArea) return true;
    if (field < kPage2FirstColumnField || field >= kPage2FieldCount) return false;
    const int e = page_.Relative(field);
    return e == kP2LivingArea || e == kP2LivingAreaAdjustment;
  }

  void ShowAreaLine() {
    const Settings& st = settings();
    ClearLine(23, st.TitleAttr);
    PutText(23, 0, st.TitleAttr, "Current adj/sf=");
    const std::string rate(s_.report.View().Text(report::Page1SubjectColumn().living_area_adjustment));
    PutText(23, 17, st.FieldAttr, rate);
    PutText(23, 25, st.TitleAttr, "Return to Comp 1-3 to change.");
    area_line_shown_ = true;
  }

  void RestoreRow23() {
    ClearLine(23, settings().TitleAttr);
    PutText(23, 0, settings().TitleAttr, "Press ALT-F2 to search comparable database");
    area_line_shown_ = false;
  }

  // The living area adjustment is refigured before the column, whose totals include it. A new
  // subject area touches all three columns; without a rate above zero the area adjustments stay as
  // they are.
  void AfterChange(int current, int k, int e) {
    const std::string_view rate =
        s_.report.View().Text(report::Page1SubjectColumn().living_area_adjustment);
    const bool has_rate = LeadingNumber(NumericText(rate)) > 0;
    if (current == kP2SubjectLivingArea) {
      for (int c = 0; c < report::kGridColumns; ++c) {
        if (has_rate) RecomputeLivingAreaAdjustment(s_, c);
        RecomputeColumn(s_, c);
      }
      return;
    }
    if (k < 0) return;
    if (e == kP2LivingArea) {
      if (has_rate) RecomputeLivingAreaAdjustment(s_, k);
      RecomputePricePerSquareFoot(s_, k);
    }
    if (e == kP2LivingArea || e % 2 == 1) RecomputeColumn(s_, k);
  }

  // Recognises a move off the page by where the cursor would wrap to: from the room count to the
  // last description of the same column means upward. Example for column 0: next = 44 gives
  // `return_field` 236, and Enter on adjustment 45 gives 244.
  void LeavePage(int current, int k, int e) {
    const int next = s_.field_command;
    if (k < 0 && current <= kSubjectBaths && next == kSubjectLastDescription) {
      ToPage1(213);
    } else if (k >= 0 && e >= kP2TotalRooms && e <= kP2Baths &&
               next == page_.FieldOf(k, kLastDescription)) {
      ToPage1(next + 192);
    } else if (k >= 0 && e == kP2RoomAdjustment && s_.last_key == kUp) {
      EditExtraAdjustment(k);
    } else if (k >= 0 && e == kLastAdjustment && s_.last_key == kEnter) {
      ToPage1(current + 199);
    }
  }

  // Up from the room count adjustment edits the column's extra adjustment
  // in place on row 3; Up again goes on to page 1.
  void EditExtraAdjustment(int k) {
    Settings& st = settings();
    const GridField extra = ExtraAdjustmentField(s_.Report(), k);
    std::string text(FieldText(extra));
    st.CursorOffset = int(text.size());
    const bool changed_before = st.EditChanged;
    // Cleared to see whether this edit changes anything, then joined with the earlier value so a
    // change made before is not lost.
    st.EditChanged = false;
    // As any number cell: a text that is not wholly a number is kept only
    // when left again unchanged after row 24 said what it reads as.
    const std::string entered = text;
    std::string warned;
    Key key;
    for (;;) {
      key = EditText(text, extra.d.row, extra.d.col, extra.d.width, st.InputAttr, true, "H");
      const CellNotice notice = CheckCell(extra.check, text);
      // Typing "15OO" gives a notice on the first Enter; the second finds the text equal to
      // `warned` and ends. A different doubtful text is announced anew.
      if (text == entered || notice.text.empty() || text == warned) break;
      warned = text;
      ShowFieldNotice(s_, notice.text);
    }
    SetFieldText(extra, text);
    ShowGridField(extra, AdjustmentAttr(s_, k, FieldText(extra)));
    if (st.EditChanged) s_.column_changed[size_t(k + 1)] = true;
    st.EditChanged = st.EditChanged || changed_before;
    RecomputeColumn(s_, k);
    if (key == kUp) {
      ToPage1(page_.FieldOf(k, kLastAdjustment) + 192);
    } else if (key == kEsc) {
      s_.field_command = kLeaveModule;
    } else {
      s_.field_command = page_.FieldOf(k, kP2RoomAdjustment);
    }
  }

  // `kPreviousPage` ends the loop in `Run`.
  void ToPage1(int return_field) {
    s_.return_field = return_field;
    s_.page_state = kGridPage1;
    s_.field_command = kPreviousPage;
  }

  // Subject descriptions are descriptions too but have no adjustment after them, hence the range
  // check.
  void AutomaticSignAfter(int description) {
    if (description >= kPage2FirstColumnField && description < kPage2FieldCount &&
        page_.IsDescription(description))
      page_.AutomaticSign(description);
  }

  void WrapCommand() {
    int& fc = s_.field_command;
    if (fc == -1 || fc == kLastFieldCommand) fc = 105;
    else if (fc >= kPage2FieldCount && fc <= kFirstFieldCommand) fc = kPage2FirstColumnField;
  }

  MarketSession& s_;
  GridPage page_;
  // Set when a changed field was left with Enter or Right; the next round then proposes the sign.
  bool left_changed_ = false;
  bool area_line_shown_ = false;
};

}  // namespace

void RunGridPage2(MarketSession& session) { Page2Loop(session).Run(); }

}  // namespace zeb
