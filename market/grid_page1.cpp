// Grid page 1: addresses, price, source and the nine adjustment rows of
// comparables 4-6. The subject column is shown, not edited.
#include <string>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/calculator_cells.h"
#include "market/column_results.h"
#include "market/edit_grid_field.h"
#include "market/financing_window.h"
#include "market/grid_page.h"
#include "market/grid_pages.h"
#include "market/report/grid_fields.h"

namespace zeb {
namespace {

// Runs the edit loop of page 1 until a command of `kPreviousPage` or above ends it. A step edits
// the field in `field_command`, applies the recomputations, the copy rule and the rating and sign
// rules through GridPage, and leaves the next field in the same variable. `return_field` holds the
// field just left, which the following step reads together with `left_changed_`; when the page
// turns it gets 200 plus a field number of page 2 instead. The constants are offsets counted as in
// comparable 4's column, so `FieldOf` adds the share of the other columns.
constexpr int kFinancing1 = 20, kFinancing2 = 22, kDateDescription = 24, kDateAdjustment = 25,
              kSiteAdjustment = 29, kAgeAdjustment = 35, kConditionDescription = 36,
              kConditionAdjustment = 37;

class Page1Loop {
 public:
  explicit Page1Loop(MarketSession& session) : s_(session), page_(session, 1) {}

  void Run() {
    s_.field_command = page_.Enter();
    while (s_.field_command < kPreviousPage) Step();
  }

 private:
  void Step() {
    Settings& st = settings();
    // The sign is proposed one step late, after the rating left behind has been expanded and
    // compared as a whole word; a lone sign written now is picked up by `start` below.
    if (left_changed_) AutomaticSignAfter(s_.return_field);
    int current = s_.field_command;
    if (current < kPage1FirstColumnField) current = kPage1FirstColumnField;
    // F9 may land on a result cell of the column before: the last
    // adjustment of that column is the nearest field one can type in.
    const int k = page_.Column(current);
    if (page_.Relative(current) > kConditionAdjustment)
      current = page_.FieldOf(k, kConditionAdjustment);
    const int e = page_.Relative(current);
    s_.return_field = current;
    const GridField& f = page_.field(current);
    const std::string before(FieldText(f));
    // A lone sign puts the cursor behind it, so typing 750 after a proposed "-" gives "-750".
    const int start = page_.IsColumnAdjustment(current) && (before == "+" || before == "-") ? 1 : 0;
    st.EditChanged = false;
    s_.field_command = current;
    Edit(current, e, start);
    const bool changed = st.EditChanged;
    if (changed) {
      if (e == kP1SalesPrice) RecomputePricePerSquareFoot(s_, k);
      // Odd offsets cover the sales price (17) and the adjustments 21 to 37; the data source (19)
      // is odd as well but enters no total.
      if (e % 2 == 1 && e != kP1DataSource) RecomputeColumn(s_, k);
    }
    LeaveLastRow(current, e, k);
    int next = s_.field_command;
    if (changed && f.d.type == kLeftText && before != FieldText(f) && FieldText(f).starts_with('='))
      next = page_.CopyRule(current, next, before);
    if (page_.IsDescription(current)) page_.ExpandRating(current);
    // A page command from the editor or LeaveLastRow must survive, so `next`, a plain field number
    // after a copy, replaces field numbers only.
    if (s_.field_command < kPreviousPage) {
      s_.field_command = next;
      if (e == kConditionDescription && next == page_.FieldOf(k, kP1PlusMark))
        ToPage2(current + 180);
    }
    if (page_.IsColumnAdjustment(current)) page_.SignRule(current);
    WrapCommand();
    // Slot 0 belongs to the subject, whose column is -1, hence k + 1.
    if (changed) s_.column_changed[size_t(k + 1)] = true;
    if (s_.last_key == kF10 && s_.field_command < kPreviousPage)
      s_.field_command = page_.FieldOf((k + 1) % 3, kPage1FirstColumnField);
    left_changed_ = changed && (s_.last_key == kEnter || s_.last_key == kRight);
  }

  void Edit(int current, int e, int start) {
    const int k = page_.Column(current);
    if (e == kFinancing1 || e == kFinancing2) {
      EditFinancing(page_, current, start);
    } else if (e == kDateDescription) {
      const bool shown = ShowDaysOld(s_, k);
      EditGridField(s_, page_.fields(), current, start);
      if (shown) RestoreRow23();
    } else if (e == kAgeAdjustment) {
      EditAgeAdjustment(s_, page_.fields(), current, start);
    } else {
      EditGridField(s_, page_.fields(), current, start);
    }
    const report::Page1Comparable& column = report::Page1Column(k);
    // The offset is tested first, so the calculator is called here just for the date adjustment.
    if (e == kDateAdjustment && RunCalculator(s_, k, column.adjustment[report::kDateOfSaleRow]))
      ShowFilled(current, k);
    if (e == kSiteAdjustment && RunCalculator(s_, k, column.adjustment[report::kSiteViewRow]))
      ShowFilled(current, k);
  }

  void ShowFilled(int field, int k) {
    page_.ShowField(field);
    // A filled cell has to reach the totals even when the edit itself left `EditChanged` clear.
    RecomputeColumn(s_, k);
  }

  void RestoreRow23() {
    ClearLine(23, settings().TitleAttr);
    PutText(23, 0, settings().TitleAttr, "Press ALT-F2 to search comparable database");
  }

  void AutomaticSignAfter(int description) {
    if (description >= kP1FirstDescription && description < kPage1FieldCount &&
        page_.IsDescription(description) && page_.Column(description) >= 0)
      page_.AutomaticSign(description);
  }

  // Down from the condition row, or Enter from its adjustment, goes on to
  // the same column on page 2.
  void LeaveLastRow(int current, int e, int k) {
    const int next = s_.field_command;
    if (e == kConditionDescription && next == page_.FieldOf(k, kP1Address1)) {
      // For column 0, 14 + 202 = 216 means field 16 of page 2, the total rooms; 37 + 182 = 219
      // below means field 19, the room count adjustment.
      ToPage2(next + 202);
    } else if (e == kConditionAdjustment && next == page_.FieldOf(k, kP1PlusMark)) {
      ToPage2(current + 179);
    } else if (e == kConditionAdjustment && next == page_.FieldOf(k, kP1Address1)) {
      ToPage2(current + 182);
    }
  }

  void ToPage2(int return_field) {
    s_.return_field = return_field;
    s_.page_state = kGridPage2;
    s_.field_command = kNextPage;
  }

  void WrapCommand() {
    int& fc = s_.field_command;
    // 97 is 37 + 2 * 30, the last column's condition adjustment; 98 to 103 are its result cells,
    // which take no typing.
    if (fc == -1 || fc == kLastFieldCommand) fc = 97;
    else if (fc >= 98 && fc <= kFirstFieldCommand) fc = kP1Proximity;
  }

  MarketSession& s_;
  GridPage page_;
  bool left_changed_ = false;
};

}  // namespace

void RunGridPage1(MarketSession& session) { Page1Loop(session).Run(); }

}  // namespace zeb
