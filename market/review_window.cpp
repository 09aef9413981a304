// The review window's frame and values.
#include "market/review_window.h"

#include <array>
#include <string>

#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"
#include "platform/console/cp437.h"

namespace zeb {
namespace {

// The text is UTF-8 and is converted to code page 437 when drawn, so byte positions here are not
// screen columns. On the screen the four value columns start at 10, 23, 36 and 49, each 12 cells
// wide, and the numbers in Values depend on that.
constexpr std::array<const char*, kReviewRows> kFrame = {
    "╓── REVIEW OF MARKET APPROACH ───────────────────────────────╖",
    "║ITEM     Subject      Comp #4      Comp #5      Comp #6     ║",
    "╟────────┬────────────┬────────────┬────────────┬────────────╢",
    "║Address │            │            │            │            ║",
    "║Price   │            │            │            │            ║",
    "║Date    │            │            │            │            ║",
    "║Age     │            │            │            │            ║",
    "║        │Tot Bed Bath│Tot Bed Bath│Tot Bed Bath│Tot Bed Bath║",
    "║Room Ct │            │            │            │            ║",
    "║Liv Area│            │            │            │            ║",
    "║Net Adj │            │            │            │            ║",
    "║Sbj Cost│            │G   %  N   %│G   %  N   %│G   %  N   %║",
    "║Value   │            │            │            │            ║",
    "╚════════╧════════════╧════════════╧════════════╧════════════╝"};

// Indexes into kFrame, so moving a frame row means changing these. Counting from kAddress = 3
// gives kAge = 6; row 7 holds the Tot/Bed/Bath headings, hence the restart at kRooms = 8, which
// ends with kValue = 12.
enum Line { kAddress = 3, kPrice, kDate, kAge, kRooms = 8, kArea, kNet, kCost, kValue };

// Writes report values into the frame's empty cells. Lines and columns are relative to the
// window's corner (a, b), and the fixed widths keep each value from running over the column
// borders.
class Values {
 public:
  Values(ConstReportView report, int a, int b) : report_(report), a_(a), b_(b) {}

  void Put(int line, int col, ReportField field, int width, FieldType type) const {
    PutText(a_ + line, b_ + col, settings().TitleAttr,
            FormatField(report_.Text(field), width, type, ' '));
  }
  void PutText12(int line, int col, std::string_view text, FieldType type) const {
    PutText(a_ + line, b_ + col, settings().TitleAttr, FormatField(text, 12, type, ' '));
  }

  // Fills the first column. The Net Adj and Value rows stay blank because nothing is written to
  // them for the subject.
  void Subject() const {
    const report::Page1Subject& p1 = report::Page1SubjectColumn();
    const report::Page2Subject& p2 = report::Page2SubjectColumn();
    Put(kAddress, 10, p1.address1, 12, kLeftText);
    Put(kPrice, 10, p1.sales_price, 12, kLeftText);
    Put(kDate, 10, p1.date_of_sale, 12, kLeftText);
    Put(kAge, 10, p1.age, 12, kLeftText);
    Put(kRooms, 10, p2.total_rooms, 3, kRightText);
    Put(kRooms, 14, p2.bedrooms, 3, kRightText);
    Put(kRooms, 18, p2.baths, 4, kRightText);
    Put(kArea, 10, p2.living_area, 12, kRightText);
    // Trimmed before the test so that a field of blanks counts as empty too; then the other cost
    // figure is shown instead.
    std::string cost = Trim(report_.Text(report::kCostApproachValue));
    if (cost.empty()) cost = std::string(report_.Text(report::kCostFigure));
    PutText12(kCost, 10, cost, kRightText);
  }

  void Comparable(int k) const {
    const report::Page1Comparable& p1 = report::Page1Column(k);
    const report::Page2Comparable& p2 = report::Page2Column(k);
    // A column is 12 cells plus its border, so k = 0, 1, 2 gives 23, 36 and 49.
    const int c = 23 + 13 * k;
    Put(kAddress, c, p1.address1, 12, kLeftText);
    Put(kPrice, c, p1.sales_price, 12, kLeftText);
    Put(kDate, c, p1.description[report::kDateOfSaleRow], 12, kLeftText);
    Put(kAge, c, p1.description[report::kAgeRow], 12, kLeftText);
    Put(kRooms, c, p2.total_rooms, 3, kRightText);
    Put(kRooms, c + 4, p2.bedrooms, 3, kRightText);
    Put(kRooms, c + 8, p2.baths, 4, kRightText);
    Put(kArea, c, p2.living_area, 12, kRightText);
    Put(kNet, c, p1.net_adjustment, 12, kRightText);
    // The sign is held in a check box, not in the amount. It must be drawn after the net
    // adjustment, whose 12-cell text would otherwise cover it.
    if (report_.Checked(p1.net_minus)) PutText(a_ + kNet, b_ + c + 3, settings().TitleAttr, "-");
    // The frame already has "G   %  N   %" in this row. Three cells from c + 1 and from c + 8 fill
    // just the gaps, so the letters and percent signs stay.
    Put(kCost, c + 1, p1.gross_percent, 3, kRightText);
    Put(kCost, c + 8, p1.net_percent, 3, kRightText);
    Put(kValue, c, p1.adjusted_price, 12, kRightText);
  }

 private:
  ConstReportView report_;
  int a_, b_;
};

}  // namespace

void ReviewWindow(ConstReportView report, int a, int b) {
  // The frame goes first, since each of its rows covers the full width and would wipe out values
  // already written.
  for (int i = 0; i < kReviewRows; ++i)
    PutText(a + i, b, settings().InputAttr, Utf8ToCp437(kFrame[size_t(i)]));
  const Values values(report, a, b);
  values.Subject();
  for (int k = 0; k < report::kGridColumns; ++k) values.Comparable(k);
}

}  // namespace zeb
