// The grid pages' drawing and the rules that run as a field is left.
#include "market/grid_page.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/init_settings.h"
#include "market/adjustment_math.h"
#include "market/column_results.h"
#include "market/grid_ratings.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"
#include "platform/console/cp437.h"

namespace zeb {
namespace {

using report::kGridColumns;

// Draws the two grid pages and applies the rules that run after a field has been edited. Enter
// composes the page in an off-screen image, copies it to the screen and returns the field to start
// with. The rules then work on single fields: they rewrite the field's bytes, which lie in the
// session's report, redraw it and, where a number may have changed, recompute column totals.
// Fields are addressed by a column and an index counted as in column 0, each further column lying
// kColumnStride later. In the rows, an adjustment stands right after its description.
constexpr int kDateRow = report::kDateOfSaleRow;
constexpr int kStaleSaleDays = 180;

void Put(std::span<uint8_t> image, int row, int col, uint8_t attr, std::string_view utf8) {
  PutTextInBuffer(image, row, col, attr, Utf8ToCp437(utf8));
}

struct Label {
  int row;
  const char* text;
};

constexpr const char* kRule =
    "     │           │                    │                    │                    ";

}  // namespace

// The fields view the session's report bytes, so storing into a field changes the report itself
// and the session must outlive the page. Any page number but 1 builds the fields of page 2.
GridPage::GridPage(MarketSession& session, int page)
    : session_(session), page_(page),
      first_(page == 1 ? kPage1FirstColumnField : kPage2FirstColumnField),
      fields_(page == 1 ? Page1Fields(session.Report()) : Page2Fields(session.Report())) {}

int GridPage::RowOf(int field) const {
  const int k = Column(field);
  const int e = Relative(field);
  if (k < 0) {
    // The subject column of page 2 has no adjustments, so its rows are consecutive and need no
    // halving.
    if (page_ == 2 && e >= kP2SubjectFirstDescription) return e - kP2SubjectFirstDescription;
    return -1;
  }
  const int base = page_ == 1 ? kP1FirstDescription : kP2FirstDescription;
  const int rows = page_ == 1 ? int(report::kPage1Rows) : int(report::kPage2Rows);
  // A pair shares one row: base + 4 and base + 5 both give 2. The division rounds toward zero, so
  // base - 1 would give 0; the test on e below rejects it.
  const int r = (e - base) / 2;
  return e >= base && r < rows ? r : -1;
}

bool GridPage::IsDescription(int field) const {
  const FieldDescriptor& d = fields_[size_t(field)].d;
  // Recognised by its shape, not by its index: changing a description's type or width would turn
  // it into an adjustment for IsColumnAdjustment.
  return d.type == kLeftText && d.width == 11;
}

bool GridPage::IsColumnAdjustment(int field) const {
  return Column(field) >= 0 && RowOf(field) >= 0 && !IsDescription(field);
}

void GridPage::ShowField(int field) const {
  ShowGridField(fields_[size_t(field)], settings().FieldAttr);
}

void GridPage::ShowAdjustment(int adjustment) {
  const GridField& f = fields_[size_t(adjustment)];
  ShowGridField(f, AdjustmentAttr(session_, Column(adjustment), FieldText(f)));
}

void GridPage::ShowColumn(int k) {
  for (int e = first_; e < first_ + kColumnStride; ++e) ShowField(FieldOf(k, e));
  const int rows = page_ == 1 ? int(report::kPage1Rows) : int(report::kPage2Rows);
  for (int r = 0; r < rows; ++r) {
    ShowAdjustment(FieldOf(k, page_ == 1 ? P1Adjustment(r) : P2Adjustment(r)));
    // ColourRow redraws the row in all columns, because a description's colour can depend on the
    // other columns too.
    ColourRow(r);
  }
}

int GridPage::Enter() {
  Compose();
  Settings& s = settings();
  s.EditChanged = false;
  session_.shown = page_ == 1 ? ShownPage::kGrid1 : ShownPage::kGrid2;
  // Coming from the neighbouring grid page, the frame rows are already on the screen, so just rows
  // 3 to 18 are copied. A cell takes two bytes, which puts row 3 at byte 480.
  const bool from_other = session_.field_command == (page_ == 1 ? kPreviousPage : kNextPage);
  if (!from_other) {
    RestoreRect(std::span(image_).first(size_t(24) * 80 * 2), 0, 0, 24, 80);
    ClearLine(24, s.TitleAttr);
    session_.help_line_shown = false;
    return first_;
  }
  RestoreRect(std::span(image_).subspan(size_t(3) * 80 * 2, size_t(16) * 80 * 2), 3, 0, 16, 80);
  const int rf = session_.return_field;
  // A value from 200 up names the field directly: 205 returns 5. Lower ones choose a column by the
  // limits: on page 1, 30 is above 15 but not above 45 and gives the first field of column 0.
  if (rf >= 200) return rf - 200;
  const std::array<int, 3> limits = page_ == 1 ? std::array{15, 45, 75} : std::array{13, 37, 67};
  if (rf <= limits[0]) return 0;
  if (rf <= limits[1]) return first_;
  if (rf <= limits[2]) return first_ + kColumnStride;
  return first_ + 2 * kColumnStride;
}

void GridPage::Compose() {
  // Later writes cover earlier ones, so blank cells come first, then the frame, then the page's
  // rules, labels and values.
  FillCellBuffer(image_, settings().TitleAttr);
  ComposeFrame();
  if (page_ == 1) {
    ComposePage1();
  } else {
    ComposePage2();
  }
}

void GridPage::ComposeFrame() {
  const uint8_t t = settings().TitleAttr;
  Put(image_, 0, 0, t, "ITEM │   SUBJECT │   COMPARABLE #4    │   COMPARABLE #5    │   COMPARABLE #6");
  Put(image_, 1, 0, t,
      "Addr │___________│____________________│____________________│____________________");
  Put(image_, 2, 0, t,
      "     │___________│____________________│____________________│____________________");
  Put(image_, 19, 0, t,
      "─────┴───────────┼────────────────────┼────────────────────┼────────────────────");
  Put(image_, 20, 0, t,
      "Net Adj. (total) │_(+) _(-) $ ________│_(+) _(-) $ ________│_(+) _(-) $ ________");
  Put(image_, 21, 0, t,
      "Gro% Net% & Value│__%  __% $ _________│__%  __% $ _________│__%  __% $ _________");
  PutTextInBuffer(image_, 22, 0, t, std::string(80, char(0xC4)));
  Put(image_, 23, 0, t, "Press ALT-F2 to search comparable database");
}

void GridPage::ComposePage1() {
  const Settings& s = settings();
  const uint8_t t = s.TitleAttr;
  for (int row = 4; row <= 18; ++row) Put(image_, row, 0, t, kRule);
  Put(image_, 3, 0, t,
      "─────┼───────────┼────────────────────┼────────────────────┼────────────────────");
  Put(image_, 5, 0, t,
      "Price│  $________│           $17______│           $________│           $________");
  Put(image_, 6, 0, t,
      "Pr/SF│    $______│             $18____│             $______│             $______");
  Put(image_, 8, 0, t,
      "     │ Descript  │ Descript   Adjust  │ Descript   Adjust  │ Descript   Adjust  ");
  for (const Label& l : {Label{4, "Prox"}, Label{7, "Sourc"}, Label{9, "Fince"}, Label{11, "Date"},
                         Label{12, "Loc"}, Label{13, "View"}, Label{14, "Apeal"},
                         Label{15, "Const"}, Label{16, "Age"}, Label{17, "Cond"}})
    Put(image_, l.row, 0, t, l.text);
  // The subject: addresses, price, price per square foot, source, rows 2-8.
  for (int i : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13})
    PutGridField(image_, fields_[size_t(i)], s.FieldAttr);
  for (int k = 0; k < kGridColumns; ++k) {
    // The whole column is drawn plain, then the adjustments and descriptions again in the colours
    // their values call for.
    for (int e = first_; e < first_ + kColumnStride; ++e)
      PutGridField(image_, fields_[size_t(FieldOf(k, e))], s.FieldAttr);
    for (int r = 0; r < report::kPage1Rows; ++r) {
      const GridField& a = fields_[size_t(FieldOf(k, P1Adjustment(r)))];
      PutGridField(image_, a, AdjustmentAttr(session_, k, FieldText(a)));
      PutGridField(image_, fields_[size_t(FieldOf(k, P1Description(r)))], DescriptionAttr(k, r));
    }
    const int gross = int(LeadingNumber(FieldText(fields_[size_t(FieldOf(k, kP1GrossPercent))])));
    const int net = int(LeadingNumber(FieldText(fields_[size_t(FieldOf(k, kP1NetPercent))])));
    // Highlighting starts at 25 gross and 15 net: 24 and 14 keep the plain colours.
    if (gross >= 25) PutGridField(image_, fields_[size_t(FieldOf(k, kP1GrossPercent))], s.HighlightAttr);
    if (net >= 15) PutGridField(image_, fields_[size_t(FieldOf(k, kP1NetPercent))], s.HighlightAttr);
  }
}

void GridPage::ComposePage2() {
  const Settings& s = settings();
  const uint8_t t = s.TitleAttr;
  for (int row = 4; row <= 18; ++row) Put(image_, row, 0, t, kRule);
  Put(image_, 3, 0, t,
      "     │Tot Bd Bath│Tot Bd Bath   Adjust│Tot Bd Bath   Adjust│Tot Bd Bath   Adjust");
  Put(image_, 5, 0, t,
      "Area │  3____SF  │  20___SF   21______│  _____SF   ________│  _____SF   ________");
  Put(image_, 6, 0, t,
      "     │Description│Description         │Description         │Description         ");
  for (const Label& l : {Label{4, "# Rms"}, Label{7, "Bsmt"}, Label{9, "Utlty"}, Label{10, "A/C"},
                         Label{11, "Garag"}, Label{12, "Porch"}, Label{14, "Enrgy"},
                         Label{16, "FireP"}, Label{17, "Other"}})
    Put(image_, l.row, 0, t, l.text);
  // The page-1 cells that stand on both pages: addresses and results.
  const std::vector<GridField> page1 = Page1Fields(session_.Report());
  PutGridField(image_, page1[0], s.FieldAttr);
  PutGridField(image_, page1[1], s.FieldAttr);
  for (int k = 0; k < kGridColumns; ++k) {
    const auto at = [&](int e) -> const GridField& {
      return page1[size_t(e + kColumnStride * k)];
    };
    for (int e : {kP1Address1, kP1Address1 + 1, kP1PlusMark, kP1MinusMark, kP1NetAdjustment,
                  kP1GrossPercent, kP1NetPercent, kP1AdjustedPrice})
      PutGridField(image_, at(e), s.FieldAttr);
    if (LeadingNumber(FieldText(at(kP1GrossPercent))) >= 25)
      PutGridField(image_, at(kP1GrossPercent), s.HighlightAttr);
    if (LeadingNumber(FieldText(at(kP1NetPercent))) >= 15)
      PutGridField(image_, at(kP1NetPercent), s.HighlightAttr);
    const GridField extra = ExtraAdjustmentField(session_.Report(), k);
    PutGridField(image_, extra, AdjustmentAttr(session_, k, FieldText(extra)));
  }
  for (const GridField& f : fields_) PutGridField(image_, f, s.FieldAttr);
  for (int k = 0; k < kGridColumns; ++k) {
    for (int e : {kP2RoomAdjustment, kP2LivingAreaAdjustment}) {
      const GridField& a = fields_[size_t(FieldOf(k, e))];
      PutGridField(image_, a, AdjustmentAttr(session_, k, FieldText(a)));
    }
    for (int r = 0; r < report::kPage2Rows; ++r) {
      const GridField& a = fields_[size_t(FieldOf(k, P2Adjustment(r)))];
      PutGridField(image_, a, AdjustmentAttr(session_, k, FieldText(a)));
      PutGridField(image_, fields_[size_t(FieldOf(k, P2Description(r)))], DescriptionAttr(k, r));
    }
  }
}

uint8_t GridPage::DescriptionAttr(int k, int r) const {
  const Settings& s = settings();
  const auto desc = [&](int c) {
    return FieldText(fields_[size_t(FieldOf(c, page_ == 1 ? P1Description(r) : P2Description(r)))]);
  };
  const auto adj = [&](int c) {
    return FieldText(fields_[size_t(FieldOf(c, page_ == 1 ? P1Adjustment(r) : P2Adjustment(r)))]);
  };
  if (page_ == 1 && r <= report::kFinancing2) return s.FieldAttr;
  if (page_ == 1 && r == kDateRow) {
    const std::string_view appraisal = session_.report.View().Text(report::kAppraisalDate);
    if (Trim(appraisal).empty()) return s.FieldAttr;
    // The age is in days: a sale exactly 180 days before the appraisal is already highlighted, one
    // of 179 days is not.
    const int32_t age = DateTextToJulian(appraisal) - SaleDateToDay(desc(k), false);
    return age >= kStaleSaleDays ? s.HighlightAttr : s.FieldAttr;
  }
  if (!init_settings().ColourDifferingAdjustments) return s.FieldAttr;
  for (int c = 0; c < kGridColumns; ++c) {
    if (c == k) continue;
    // FindNoCase gives a position counted from 1, so 1 with equal lengths means the same text
    // regardless of case. Two columns that both say Average but adjust by +500 and +1000 are
    // therefore both highlighted; with equal adjustments they do not mark each other.
    if (FindNoCase(desc(c), desc(k)) == 1 && desc(c).size() == desc(k).size() &&
        !(FindNoCase(adj(c), adj(k)) == 1 && adj(c).size() == adj(k).size()))
      return s.HighlightAttr;
  }
  return s.FieldAttr;
}

void GridPage::ColourRow(int r) {
  for (int k = 0; k < kGridColumns; ++k) {
    const int field = FieldOf(k, page_ == 1 ? P1Description(r) : P2Description(r));
    ShowGridField(fields_[size_t(field)], DescriptionAttr(k, r));
  }
}

void GridPage::ExpandRating(int description) {
  const GridField& f = fields_[size_t(description)];
  const std::string word = RatingWord(FieldText(f), init_settings().UpperCaseRatings);
  // An empty word means there is nothing to expand and the text stays. The row is recoloured in
  // either case, as the edit itself may have made it match or differ from another column.
  if (!word.empty()) {
    SetFieldText(f, word);
    ShowField(description);
  }
  const int r = RowOf(description);
  if (r >= 0) ColourRow(r);
}

void GridPage::GiveSign(int adjustment, char sign) {
  const GridField& f = fields_[size_t(adjustment)];
  std::string text(FieldText(f));
  const std::string before = text;
  if (!text.empty() && text[0] == sign) return;
  // A sign already there is swapped, so +500 becomes -500; otherwise it is put in front if the
  // width has room, and an empty adjustment becomes the bare sign.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    text[0] = sign;
  } else if (text.size() < f.d.width) {
    text.insert(text.begin(), sign);
  }
  SetFieldText(f, text);
  ShowAdjustment(adjustment);
  // A sign that turns a number around changes the column's totals.
  if (LeadingNumber(NumericText(before)) != LeadingNumber(NumericText(text)))
    RecomputeColumn(session_, Column(adjustment));
}

void GridPage::AutomaticSign(int description) {
  if (init_settings().NoAutomaticSign) return;
  const std::string_view text = FieldText(fields_[size_t(description)]);
  if (Trim(text).empty() || Column(description) < 0) return;
  const int adjustment = description + 1;
  if (FindNoCase(text, "superior") == 1 && text.size() == 8) GiveSign(adjustment, '-');
  if (FindNoCase(text, "inferior") == 1 && text.size() == 8) GiveSign(adjustment, '+');
  const int e = Relative(description);
  const int subject = page_ == 1 ? Page1SubjectPair(e) : Page2SubjectPair(e);
  if (subject < 0) return;
  const int comp_order = RatingOrder(text);
  const int subject_order = RatingOrder(FieldText(fields_[size_t(subject)]));
  // Order 0 stands for a text without a rank, which cannot be compared.
  if (comp_order == 0 || subject_order == 0) return;
  // A smaller order is the better rating, in line with superior taking a minus: orders 2 for the
  // comparable and 3 for the subject give a minus, 3 and 2 a plus, and equal ones leave the
  // adjustment alone.
  if (comp_order < subject_order) GiveSign(adjustment, '-');
  if (comp_order > subject_order) GiveSign(adjustment, '+');
}

void GridPage::SignRule(int adjustment) {
  const GridField& f = fields_[size_t(adjustment)];
  std::string text(FieldText(f));
  if (text.find("++") != std::string::npos || text.find("--") != std::string::npos) {
    // One of the doubled signs goes, so --500 becomes -500, and the totals are rebuilt from the
    // number now readable.
    text.erase(0, 1);
    SetFieldText(f, text);
    ShowField(adjustment);
    RecomputeAllColumns(session_);
  }
  // 500 becomes +500. A leading 0, a sign already there or a full field is left as it is.
  if (!text.empty() && text[0] >= '1' && text[0] <= '9' && text.size() < f.d.width)
    SetFieldText(f, "+" + text);
  ShowAdjustment(adjustment);
  const int r = RowOf(adjustment);
  if (r >= 0 && Column(adjustment) >= 0) ColourRow(r);
}

int GridPage::CopySource(int field, char c) const {
  const int k = Column(field);
  const int e = Relative(field);
  if (k >= 0 && c >= '1' && c <= '3') return FieldOf(c - '1', e);
  // For a comparable, any character other than 1 to 3 means the subject's matching field; a
  // negative result says there is none.
  if (k >= 0) return page_ == 1 ? Page1SubjectPair(e) : Page2SubjectPair(e);
  if (page_ == 2 && c >= '1' && c <= '3' && e >= kP2SubjectFirstDescription)
    return FieldOf(c - '1', P2Description(e - kP2SubjectFirstDescription));
  return -1;
}

int GridPage::CopyRule(int field, int current, std::string_view before) {
  const GridField& f = fields_[size_t(field)];
  const std::string text(FieldText(f));
  if (text.size() < 2 || text[0] != '=') return current;
  const char c = text[1];
  const int k = Column(field);
  if (c == '0' && k >= 0) {
    // The typed =0 is replaced by the old value before the question, so that declining it leaves
    // the field as it was.
    SetFieldText(f, before);
    ShowField(field);
    Erase(k);
    return current;
  }
  const int source = CopySource(field, c);
  // No source, or the field itself as with =1 in the first column: the old value comes back.
  if (source < 0 || source == field) {
    SetFieldText(f, before);
    ShowField(field);
    return current;
  }
  SetFieldText(f, std::string(FieldText(fields_[size_t(source)])));
  ShowField(field);
  // Another comparable's description brings along its adjustment, the next field, and that changes
  // the totals; a copy from the subject takes the text alone.
  if (k >= 0 && c >= '1' && c <= '3' && f.d.width <= 12) {
    SetFieldText(fields_[size_t(field + 1)], std::string(FieldText(fields_[size_t(source + 1)])));
    ShowAdjustment(field + 1);
    RecomputeColumn(session_, k);
    // The adjustment is filled already, so the cursor passes over it: leaving field 20 for 21 goes
    // on to 22.
    if (current == field + 1) return current + 1;
  }
  return current;
}

void GridPage::Erase(int k) {
  const Settings& s = settings();
  char question[80];
  std::snprintf(question, sizeof question,
                "Erase (1) Comp ID only  (2) Comparable #%d Completely ?  0", k + 1);
  const Key answer = AskKey(question, s.FieldAttr, "012\x1B");
  if (answer != '1' && answer != '2') return;
  ReportView report = session_.Report();
  report.SetText(report::CompId(k), std::string(11, ' '));
  if (answer == '2') {
    report.SetText(report::ExtraAdjustment(k), "");
    // Both pages' blocks are cleared whichever page is shown. The fields view the same bytes, so
    // ShowColumn needs no reload and draws them empty.
    report.Clear(report::kPage1ColumnsOffset + report::kPage1ColumnSize * size_t(k),
                 report::kPage1ColumnSize);
    report.Clear(report::kPage2ColumnsOffset + report::kPage2ColumnSize * size_t(k),
                 report::kPage2ColumnSize);
    ShowColumn(k);
    // The page 1 results stand on page 2 as well but are not among its fields, so ShowColumn does
    // not reach them.
    if (page_ == 2) ShowPage1Results(session_, k);
  }
  settings().RecordChanged = true;
  // Slot 0 is the subject's, whose column is -1, so column k uses k + 1.
  session_.column_changed[size_t(k + 1)] = true;
}

}  // namespace zeb
