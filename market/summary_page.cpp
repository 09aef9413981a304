// The market summary page and the review window's F2 toggle on it.
#include "market/summary_page.h"

#include <array>
#include <string>

#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/init_settings.h"
#include "market/summary_checks.h"
#include "market/edit_grid_field.h"
#include "market/report/report_fields.h"
#include "market/review_window.h"
#include "platform/console/console.h"

namespace zeb {
namespace {

using namespace report;

// The index of kAgencyInstructions in the field list, where the notes are 0 and kReconciliation
// starts at 1. It moves if a cell is inserted before it.
constexpr int kAgencyLine = 11, kAgencyPiece = 45;
// With 14 rows and 62 columns the window covers rows 10 to 23 and columns 10 to 71.
constexpr int kReviewTop = 10, kReviewLeft = 10;

struct SummaryCell {
  ReportField field;
  int row, col;
  FieldType type;
  uint8_t phrase;
};

// The order matters: entry i becomes field i + 1 of SummaryFields, and the page addresses the
// income approach value as 4 and the agency instructions as 11.
constexpr std::array<SummaryCell, 23> kReconciliation = {{
    {kSalesComparisonValue, 6, 71, kNumberText, 0},
    {kMarketRent, 7, 44, kNumberText, 0},
    {kGrossRentMultiplier, 7, 62, kLeftText, 0},
    {kIncomeApproachValue, 7, 71, kNumberText, 0},
    {kAsIsBox, 8, 18, kLeftText, 0},
    {kSubjectToRepairsBox, 8, 29, kLeftText, 0},
    {kPlansAndSpecsBox, 8, 51, kLeftText, 0},
    {kConditionsOfAppraisal, 9, 9, kLeftText, 2},
    {kFinalReconciliation, 11, 15, kLeftText, 3},
    {kAgencyInstructionsBox, 15, 1, kLeftText, 0},
    {kAgencyInstructions, 15, 35, kLeftText, 4},
    {kFormFiledBox, 17, 1, kLeftText, 0},
    {kDateFiled, 17, 47, kLeftText, 0},
    {kYearFiled, 17, 67, kRightText, 0},
    {kAttachedBox, 17, 71, kLeftText, 0},
    {kValueAsOfDate, 18, 41, kLeftText, 0},
    {kValueAsOfYear, 18, 61, kRightText, 0},
    {kFinalValue, 18, 71, kNumberText, 0},
    {kLineBelowValue, 19, 0, kLeftText, 5},
    {kAppraiser, 20, 11, kLeftText, 32},
    {kReviewAppraiser, 20, 56, kLeftText, 33},
    {kDidInspectBox, 21, 47, kLeftText, 0},
    {kDidNotInspectBox, 21, 54, kLeftText, 0},
}};

GridField Text(std::span<uint8_t> bytes, int row, int col, int width, uint8_t phrase) {
  GridField f;
  f.d.row = uint8_t(row);
  f.d.col = uint8_t(col);
  f.d.width = uint16_t(width);
  f.d.type = kLeftText;
  f.d.phrase = phrase;
  f.value = bytes;
  return f;
}

// Composes the page once into image_, shows it, then edits the notes until a page command comes.
// image_ is kept afterwards as the source for repainting what the review window covered.
class SummaryPage {
 public:
  explicit SummaryPage(MarketSession& session)
      : s_(session), fields_(SummaryFields(session, scratch_)) {}

  void Run() {
    Compose();
    Settings& st = settings();
    ScrollRect(0, 0, 24, 79, st.TitleAttr, 0, false);
    // Only rows 0 to 22 come from the image; row 23 is left for the F2 help line.
    RestoreRect(std::span(image_).first(size_t(23) * 80 * 2), 0, 0, 23, 80);
    s_.shown = ShownPage::kOther;
    s_.help_line_shown = false;
    s_.field_command = 0;
    // Commands below kPreviousPage do not leave the page. When EditNotes returns with one, the
    // next round just sets it back to 0 and the round after that opens the editor again.
    while (s_.field_command < kPreviousPage) {
      st.EditChanged = false;
      if (s_.laser_mode) {
        WaitForPageKey();
      } else {
        // Runs before the editor opens, as the notes may be longer than this page's field. The
        // laser branch does not come here, so there the full text is kept.
        CutNotes();
        if (s_.field_command == 0) {
          EditNotes();
        } else {
          s_.field_command = 0;
        }
      }
    }
  }

 private:
  void Compose() {
    const Settings& st = settings();
    const uint8_t t = st.TitleAttr;
    FillCellBuffer(image_, t);
    PutTextInBuffer(image_, 0, 0, t,
                    "       SALES COMPARISON ANALYSIS/SUMMARY  -----  COMP 4, 5, 6");
    PutTextInBuffer(image_, 0, 62, t, "Screen - Shift/F10");
    PutTextInBuffer(image_, 1, 0, t, std::string(80, '\xC4'));
    PutTextInBuffer(image_, 22, 0, t, std::string(80, '\xC4'));
    PutTextInBuffer(image_, 2, 0, t, "Comments on Mkt Data:");
    PutTextInBuffer(image_, 6, 0, t,
                    "INDICATED VALUE BY SALES COMPARISON APPROACH. . . . . . . . . . . . . $");
    PutTextInBuffer(image_, 7, 0, t,
                    "INDICATED VALUE BY INCOME APPRO.  Mkt Rent $_______/mo x Mult _____ = $");
    PutTextInBuffer(image_, 8, 0, t,
                    "This appraisal is _\"as is\"   _subject to repairs   _per plans and specs.");
    PutTextInBuffer(image_, 9, 0, t, "Comments:");
    PutTextInBuffer(image_, 11, 0, t, "Reconciliation:");
    PutTextInBuffer(image_, 15, 0, t, " _ FmHA, HUD &/or VA Instructions.");
    PutTextInBuffer(image_, 17, 0, t,
                    " _ Freddie Mac Form 439/Fannie Mae 1004B filed _________________ 19__  _ attachd");
    PutTextInBuffer(image_, 18, 0, t,
                    " I ESTIMATE MKT VALUE OF THE SUBJ AS OF  _________________ 19__ to be $");
    PutTextInBuffer(image_, 20, 0, t, " Appraiser                             Review Appraiser");
    PutTextInBuffer(image_, 21, 0, t,
                    "                                               _ Did  _ Did Not Inspect Property");
    // Fields are drawn over the labels, whose underscores mark the empty places: the rent at row
    // 7, column 44 lands on the "_______" after the dollar sign. The notes are field 0, so the
    // loop starts at 1.
    if (!s_.laser_mode) PutWrapped(fields_[kSummaryNotes], st.FieldAttr);
    for (int i = 1; i <= 23; ++i) {
      if (i == kAgencyLine) {
        PutAgencyLine();
      } else {
        PutWrapped(fields_[size_t(i)], st.FieldAttr);
      }
    }
    // Must come last, because the warnings overwrite part of what is already composed: the site
    // warning takes the left of row 21 and the price warning the rule in row 22.
    PutWarnings();
  }

  // A field wider than the rest of its row goes on at column 0 of the rows
  // below, as the line editor shows it.
  void PutWrapped(const GridField& f, uint8_t attr) {
    const std::string text = FormattedField(f);
    int row = f.d.row, col = f.d.col;
    // A field at row 9, column 9 puts up to 71 characters there and the rest from column 0 of row
    // 10. Text that would reach row 23 is dropped, as the page shows no more than rows 0 to 22 of
    // the image.
    for (size_t at = 0; at < text.size() && row < 23;) {
      const size_t n = std::min(text.size() - at, size_t(80 - col));
      PutTextInBuffer(image_, row, col, attr, text.substr(at, n));
      at += n;
      ++row;
      col = 0;
    }
  }

  // This field goes on under its own start instead of at column 0: two pieces of 45 characters at
  // column 35 each end at the right edge, in rows 15 and 16.
  void PutAgencyLine() {
    Settings& st = settings();
    const GridField& f = fields_[kAgencyLine];
    const int cursor = st.CursorOffset;
    // The two NextTextChunk calls have the same arguments and take their place in the text from
    // the shared CursorOffset. It starts at 0 here and is put back afterwards, because EditNotes
    // hands it to the editor.
    st.CursorOffset = 0;
    for (int i = 0; i < 2; ++i)
      PutTextInBuffer(image_, f.d.row + i, f.d.col, st.FieldAttr,
                      FormatField(NextTextChunk(FieldText(f), kAgencyPiece), kAgencyPiece,
                                  f.d.type, char(st.FillChar)));
    st.CursorOffset = cursor;
  }

  void PutWarnings() {
    const Settings& st = settings();
    const SummaryChecks checks = CheckSummary(s_.report.View());
    // Field 4 is the income approach value, drawn a second time over its normal colors.
    if (checks.flag_income_value) PutWrapped(fields_[4], st.HighlightAttr);
    if (!checks.site_warning.empty())
      PutTextInBuffer(image_, kSiteWarningRow, 0, st.HighlightAttr, checks.site_warning);
    if (!checks.price_warning.empty())
      PutTextInBuffer(image_, kPriceWarningRow, 0, st.HighlightAttr, checks.price_warning);
  }

  // Laser mode: the notes have a page of their own; this page only waits
  // for a page key, and what is typed into the scratch field is no change.
  void WaitForPageKey() {
    Settings& st = settings();
    const bool record_changed = st.RecordChanged;
    const uint8_t input = st.InputAttr;
    // Attribute 0 is black on black, so the scratch field in the corner stays unseen while the
    // editor waits for a key. The real attribute must be put back before anything else is edited.
    st.InputAttr = 0;
    EditGridField(s_, fields_, kSummaryScratch, 0);
    st.InputAttr = input;
    st.RecordChanged = record_changed;
    // Other commands are dropped, so Run comes back here and waits again.
    if (s_.field_command < kPreviousPage) s_.field_command = 0;
  }

  // Shortens the stored notes themselves, not just their display, to what the field holds.
  void CutNotes() {
    std::string notes(TextOf(s_.market_notes));
    if (notes.size() > size_t(kSummaryNotesWidth)) {
      notes.resize(kSummaryNotesWidth);
      SetMarketText(s_.market_notes, notes);
    }
  }

  // The F2 toggle of the review window around the editing of the notes.
  void EditNotes() {
    Settings& st = settings();
    ClearLine(23, st.FieldAttr);
    PutText(23, 0, st.FieldAttr, "F2 - Toggle Market Summary Window on/off.");
    bool open = false;
    // Starting with `toggle` set opens the window before the first key, by the same path as F2.
    bool toggle = init_settings().AutoOpenWindows;
    while (s_.field_command == 0) {
      if (toggle) {
        if (open) {
          CloseReview();
        } else {
          ReviewWindow(s_.report.View(), kReviewTop, kReviewLeft);
        }
        open = !open;
      }
      // Passing the current CursorOffset lets editing go on at the same place after F2. A return
      // without a command and without F2 re-enters the editor and leaves the window as it is.
      EditGridField(s_, fields_, kSummaryNotes, settings().CursorOffset);
      toggle = s_.last_key == kF2;
    }
    if (open && s_.field_command != kRedrawAfterSearch) CloseReview();
    ClearLine(23, st.TitleAttr);
    // Row 26 is below the 25-row screen, which takes the cursor out of sight.
    SetCursor(26, 0);
  }

  // Copies just the window's rectangle, 62 cells of 2 bytes from each of 14 rows, packed without
  // gaps. image_ dates from before the editing, so restoring the whole page would bring the old
  // notes back on the screen.
  void CloseReview() {
    std::array<uint8_t, size_t(kReviewRows) * kReviewCols * 2> area{};
    for (int i = 0; i < kReviewRows; ++i)
      std::copy_n(image_.begin() + ptrdiff_t(Console::Offset(kReviewTop + i, kReviewLeft)),
                  kReviewCols * 2, area.begin() + ptrdiff_t(i * kReviewCols * 2));
    RestoreRect(area, kReviewTop, kReviewLeft, kReviewRows, kReviewCols);
  }

  MarketSession& s_;
  // Declared before fields_, which is built over these bytes.
  std::array<uint8_t, 2> scratch_{};
  std::vector<GridField> fields_;
  std::array<uint8_t, kScreenBytes> image_{};
};

}  // namespace

// The position in the returned list is the field's index: the notes at 0, the 23 cells of
// kReconciliation at 1 to 23, the scratch field at 24, then the two full-length texts. Callers use
// these indexes, so new fields cannot be slipped in between.
std::vector<GridField> SummaryFields(MarketSession& session, std::span<uint8_t> scratch) {
  std::vector<GridField> t;
  t.reserve(kSummaryFieldCount);
  t.push_back(Text(session.market_notes, 2, 22, kSummaryNotesWidth, 200));
  for (const SummaryCell& c : kReconciliation) {
    GridField f = Text(ReportBytes(session.Report(), c.field), c.row, c.col, c.field.width, c.phrase);
    f.d.type = c.type;
    t.push_back(f);
  }
  t.push_back(Text(scratch, 0, 0, 1, 0));
  // The same bytes as field 0, but starting at column 0 and with the full text width, so an edit
  // through either field changes the same notes.
  t.push_back(Text(session.market_notes, 2, 0, int(kMarketTextWidth), 200));
  t.push_back(Text(session.additional_comments, 2, 0, int(kMarketTextWidth), 202));
  return t;
}

void RunSummaryPage(MarketSession& session) { SummaryPage(session).Run(); }

}  // namespace zeb
