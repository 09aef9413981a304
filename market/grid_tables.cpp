// The grid pages' field tables, built over the report copy from the grid
// layout of market/report/grid_fields.h.
#include "market/grid_tables.h"

#include <algorithm>
#include <array>

#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

using report::kGridColumns;
using report::kPage1Rows;
using report::kPage2Rows;

// Builds each page's cells as one vector in which a cell's index is its field number. The
// subject's cells are appended first, then the three columns in order, so the order of the appends
// fixes the numbers that the field constants, the targets and the pair functions rely on. The
// cells' values lie in the report passed in, so it has to outlive the table. Once a column's cells
// are in, their targets are written through a pointer to its first cell. ColumnOfField and
// ColumnRelative turn a field number back into column and place.
constexpr int kColumnScreenStep = 21;
// One entry per row, indexed by r. If the row count grows and the list does not, the compiler
// fills the new rows with 0 without an error; this holds for the other phrase tables too.
constexpr std::array<uint8_t, kPage1Rows> kPage1RowPhrases = {90, 91, 92, 93, 94, 95, 96, 97, 98};
constexpr std::array<uint8_t, kPage2Rows> kPage2SubjectPhrases = {99,  99,  100, 101, 102, 103,
                                                                  103, 104, 104, 105, 106, 106};
constexpr std::array<uint8_t, kPage2Rows> kPage2ColumnPhrases = {107, 107, 108, 109, 110, 111,
                                                                 111, 112, 112, 114, 115, 115};
// Page-1 subject phrases: address, address, price, price/sf, source, the nine rows.
constexpr std::array<uint8_t, 14> kPage1SubjectPhrases = {0, 0, 0, 0, 84, 0, 0,
                                                          0, 85, 87, 88, 89, 0, 79};

// Adding the column count first matters because % keeps the sign in C++: -1 becomes 2, and 3
// becomes 0.
int Wrap(int k) { return (k + kGridColumns) % kGridColumns; }
// Field `e` of column 1 moved to column k, with k one step off either end allowed: At(-1, 17) is
// 77 and At(3, 17) is 17. The highest result, 45 + 60 = 105, fits the byte.
uint8_t At(int k, int e) { return uint8_t(e + kColumnStride * Wrap(k)); }

struct Place {
  int row, col, width;
  FieldType type;
};

GridField Field(ReportView report, ReportField f, Place p, uint8_t phrase = 0,
                CellCheck check = CellCheck::kNone) {
  GridField g;
  g.check = check;
  g.d.row = uint8_t(p.row);
  g.d.col = uint8_t(p.col);
  g.d.width = uint16_t(p.width);
  g.d.type = p.type;
  g.d.phrase = phrase;
  g.value = ReportBytes(report, f);
  return g;
}

void Targets(GridField& g, int up, int down, int left, int right) {
  g.d.up = uint8_t(up);
  g.d.down = uint8_t(down);
  g.d.left = uint8_t(left);
  g.d.right = uint8_t(right);
}

void AddPage1Subject(ReportView report, std::vector<GridField>& t) {
  const report::Page1Subject& s = report::Page1SubjectColumn();
  // The position in this list is the subject's field number, 0-13. kPage1SubjectPhrases and the
  // pairs in Page1SubjectPair follow the same order, so a cell moved here must be moved there as
  // well.
  const std::array<ReportField, 14> cells = {
      s.address1, s.address2, s.sales_price, s.price_per_sq_ft, s.data_source,
      s.living_area_adjustment, s.financing2, s.date_of_sale, s.location, s.site_view,
      s.design, s.quality, s.age, s.condition};
  const std::array<Place, 5> top = {{{1, 6, 11, kLeftText},
                                     {2, 6, 11, kLeftText},
                                     {5, 9, 8, kNumberText},
                                     {6, 11, 6, kRightText},
                                     {7, 6, 11, kLeftText}}};
  for (int i = 0; i < 14; ++i) {
    // From cell 5 on the places follow the comparables' description rows: cell 5 is on row 9 and
    // cell 13 on row 17.
    const Place p = i < 5 ? top[size_t(i)] : Place{9 + (i - 5), 6, 11, kLeftText};
    t.push_back(Field(report, cells[size_t(i)], p, kPage1SubjectPhrases[size_t(i)],
                      i == 2 ? CellCheck::kQuantity : CellCheck::kNone));
  }
}

void AddPage1Column(ReportView report, int k, std::vector<GridField>& t) {
  const report::Page1Comparable& c = report::Page1Column(k);
  const int x = kColumnScreenStep * k;
  const auto add = [&](ReportField f, Place p, uint8_t phrase = 0,
                       CellCheck check = CellCheck::kNone) {
    // `p` is a copy, so the shift does not touch the column 1 places. A cell at 30 goes to 51 and
    // 72 in the next columns; with width 8 the last one ends at 80.
    p.col += x;
    t.push_back(Field(report, f, p, phrase, check));
  };
  const std::array<ReportField, 6> top = {c.address1,  c.address2,        c.proximity,
                                          c.sales_price, c.price_per_sq_ft, c.data_source};
  const std::array<Place, 6> top_places = {{{1, 18, 20, kLeftText},
                                            {2, 18, 20, kLeftText},
                                            {4, 18, 20, kLeftText},
                                            {5, 30, 8, kNumberText},
                                            {6, 32, 6, kRightText},
                                            {7, 18, 20, kLeftText}}};
  for (int i = 0; i < 6; ++i)
    add(top[size_t(i)], top_places[size_t(i)], i == 2 ? 175 : i == 5 ? 176 : 0,
        i == 3 ? CellCheck::kQuantity : CellCheck::kNone);
  // Each description is appended just before its adjustment, which gives the even and odd numbers
  // of P1Description and P1Adjustment: row 0 is 20 and 21, row 8 is 36 and 37. The six totals
  // after the loop take 38-43 and complete the 30 fields of the stride.
  for (int r = 0; r < kPage1Rows; ++r) {
    add(c.description[size_t(r)], {9 + r, 18, 11, kLeftText}, kPage1RowPhrases[size_t(r)],
        r == report::kSiteViewRow || r == report::kAgeRow ? CellCheck::kCount : CellCheck::kNone);
    add(c.adjustment[size_t(r)], {9 + r, 30, 8, kNumberText}, 0, CellCheck::kAmount);
  }
  add(c.net_plus, {20, 18, 1, kLeftText});
  add(c.net_minus, {20, 23, 1, kLeftText});
  add(c.net_adjustment, {20, 30, 8, kNumberText});
  add(c.gross_percent, {21, 18, 2, kRightText});
  add(c.net_percent, {21, 23, 2, kRightText});
  add(c.adjusted_price, {21, 29, 9, kNumberText});

  // Taken only after the column's last append, as an append that outgrew the reserved room would
  // move the cells and leave the pointer dangling. The index is right only if the subject and the
  // columns before k are already in the table.
  GridField* f = &t[size_t(kPage1FirstColumnField + kColumnStride * k)];
  // Address to data source: up and down the column, across to the same row.
  for (int e = 14; e <= 19; ++e) {
    // The first address goes up to the last description, 36, and the data source goes down to the
    // first one, 20, so the column forms a ring.
    const int up = e == 14 ? 36 : e - 1;
    const int down = e == 19 ? 20 : e + 1;
    Targets(f[e - 14], At(k, up), At(k, down), At(k - 1, e), At(k + 1, e));
  }
  for (int r = 0; r < kPage1Rows; ++r) {
    // Up and down move by 2 to stay among descriptions or among adjustments. Left and right
    // alternate between the two kinds: from description 20 of column 1, right is 21 and left is
    // 81, the adjustment on the same row of column 3.
    const int d = P1Description(r), a = P1Adjustment(r);
    Targets(f[d - 14], At(k, r == 0 ? 19 : d - 2), At(k, r == kPage1Rows - 1 ? 14 : d + 2),
            At(k - 1, a), At(k, a));
    Targets(f[a - 14], At(k, r == 0 ? 19 : a - 2), At(k, r == kPage1Rows - 1 ? 14 : a + 2),
            At(k, d), At(k + 1, d));
  }
}

void AddPage2Subject(ReportView report, std::vector<GridField>& t) {
  const report::Page2Subject& s = report::Page2SubjectColumn();
  t.push_back(Field(report, s.total_rooms, {4, 7, 2, kRightText}, 0, CellCheck::kCount));
  t.push_back(Field(report, s.bedrooms, {4, 10, 2, kRightText}, 0, CellCheck::kCount));
  t.push_back(Field(report, s.baths, {4, 13, 4, kRightText}, 0, CellCheck::kCount));
  t.push_back(Field(report, s.living_area, {5, 8, 5, kNumberText}, 0, CellCheck::kQuantity));
  for (int r = 0; r < kPage2Rows; ++r)
    t.push_back(Field(report, s.description[size_t(r)], {7 + r, 6, 11, kLeftText},
                      kPage2SubjectPhrases[size_t(r)]));
  const int last = kGridColumns - 1;
  // The three room counts share row 4, so all go up to the last description, 15, and down to the
  // living area, 3. Left from the first one wraps to column 3's room adjustment, 19 + 60 = 79.
  Targets(t[0], 15, 3, At(last, 19), 1);
  Targets(t[1], 15, 3, 0, 2);
  Targets(t[2], 15, 3, 1, At(0, 16));
  Targets(t[3], 0, 4, At(last, 21), At(0, 20));
  // Row r is field 4 + r, so its neighbours are 3 + r and 5 + r; the last row, field 15, goes down
  // to 0.
  for (int r = 0; r < kPage2Rows; ++r)
    Targets(t[size_t(4 + r)], r == 0 ? 3 : 3 + r, r == kPage2Rows - 1 ? 0 : 5 + r,
            At(last, P2Adjustment(r)), At(0, P2Description(r)));
}

void AddPage2Column(ReportView report, int k, std::vector<GridField>& t) {
  const report::Page2Comparable& c = report::Page2Column(k);
  const int x = kColumnScreenStep * k;
  const auto add = [&](ReportField f, Place p, CellCheck check, uint8_t phrase = 0) {
    p.col += x;
    t.push_back(Field(report, f, p, phrase, check));
  };
  add(c.total_rooms, {4, 19, 2, kRightText}, CellCheck::kCount);
  add(c.bedrooms, {4, 22, 2, kRightText}, CellCheck::kCount);
  add(c.baths, {4, 25, 4, kRightText}, CellCheck::kCount);
  add(c.room_adjustment, {4, 30, 8, kNumberText}, CellCheck::kAmount);
  add(c.living_area, {5, 20, 5, kNumberText}, CellCheck::kQuantity);
  add(c.living_area_adjustment, {5, 30, 8, kNumberText}, CellCheck::kAmount);
  for (int r = 0; r < kPage2Rows; ++r) {
    add(c.description[size_t(r)], {7 + r, 18, 11, kLeftText}, CellCheck::kNone,
        kPage2ColumnPhrases[size_t(r)]);
    add(c.adjustment[size_t(r)], {7 + r, 30, 8, kNumberText}, CellCheck::kAmount);
  }

  GridField* f = &t[size_t(kPage2FirstColumnField + kColumnStride * k)];
  // Only the field being set is given relative to column 1; the targets must already be whole
  // field numbers from At.
  const auto set = [&](int e, int up, int down, int left, int right) {
    Targets(f[e - 16], up, down, left, right);
  };
  set(16, At(k, 44), At(k, 20), At(k - 1, 19), At(k, 17));
  set(17, At(k, 44), At(k, 20), At(k, 16), At(k, 18));
  set(18, At(k, 44), At(k, 20), At(k, 17), At(k, 19));
  set(19, At(k, 45), At(k, 21), At(k, 18), At(k + 1, 16));
  set(20, At(k, 16), At(k, 22), At(k - 1, 21), At(k, 21));
  set(21, At(k, 19), At(k, 23), At(k, 20), At(k + 1, 20));
  for (int r = 0; r < kPage2Rows; ++r) {
    // The last description, 44, goes down to the total rooms, 16, and the last adjustment, 45, to
    // the room adjustment, 19. Left from column 1 leads to column 3, passing over the subject.
    const int d = P2Description(r), a = P2Adjustment(r);
    const bool last = r == kPage2Rows - 1;
    set(d, At(k, r == 0 ? 20 : d - 2), At(k, last ? 16 : d + 2), At(k - 1, a), At(k, a));
    set(a, At(k, r == 0 ? 21 : a - 2), At(k, last ? 19 : a + 2), At(k, d), At(k + 1, d));
  }
}

}  // namespace

int ColumnOfField(int field, int first) {
  if (field < first) return -1;
  // The limit keeps a number past the last field in column 3: on page 1, field 104 gives 90 / 30 =
  // 3, cut to 2.
  return std::min((field - first) / kColumnStride, kGridColumns - 1);
}

int ColumnRelative(int field, int first) {
  const int k = ColumnOfField(field, first);
  // A subject field has no column and keeps its number. On page 1, field 77 is in column k = 2 and
  // gives 77 - 60 = 17, the sales price.
  return k < 0 ? field : field - kColumnStride * k;
}

std::vector<GridField> Page1Fields(ReportView report) {
  std::vector<GridField> t;
  t.reserve(kPage1FieldCount);
  AddPage1Subject(report, t);
  for (int k = 0; k < kGridColumns; ++k) AddPage1Column(report, k, t);
  return t;
}

std::vector<GridField> Page2Fields(ReportView report) {
  std::vector<GridField> t;
  t.reserve(kPage2FieldCount);
  AddPage2Subject(report, t);
  for (int k = 0; k < kGridColumns; ++k) AddPage2Column(report, k, t);
  return t;
}

GridField ExtraAdjustmentField(ReportView report, int k) {
  // Uses the same screen columns as the adjustments below it: 30, 51 and 72 for k = 0, 1 and 2.
  return Field(report, report::ExtraAdjustment(k), {3, 30 + kColumnScreenStep * k, 8, kNumberText},
               0, CellCheck::kAmount);
}

int Page1SubjectPair(int e) {
  // The index of an entry is the subject's field number, so 22 gives 6. Proximity, 16, and the
  // adjustments are not listed and give -1. `e` must already be relative to column 1.
  static constexpr std::array<int, 14> kPairs = {14, 15, 17, 18, 19, 20, 22,
                                                 24, 26, 28, 30, 32, 34, 36};
  for (size_t i = 0; i < kPairs.size(); ++i)
    if (kPairs[i] == e) return int(i);
  return -1;
}

int Page2SubjectPair(int e) {
  // Descriptions are the even numbers 22-44, so field 26 gives 4 + 4 / 2 = 6. The room counts, the
  // living area and the adjustments give -1.
  if (e >= kP2FirstDescription && e <= P2Description(kPage2Rows - 1) && e % 2 == 0)
    return kP2SubjectFirstDescription + (e - kP2FirstDescription) / 2;
  return -1;
}

}  // namespace zeb
