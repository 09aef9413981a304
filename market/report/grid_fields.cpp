// The grid tables are built once from the column layouts: each comparable
// column repeats the first one at its own base.
#include "market/report/grid_fields.h"

namespace zeb::report {
namespace {

// Computes where each grid cell lies in the report image, as an area base plus a fixed relative
// offset, and keeps the results in constant tables. The Make functions run at compile time, one
// call per column, and the accessors hand out references to the tables, which stay valid for the
// whole program. Sizes include the NUL, so each is larger than its width.
constexpr ReportField At(size_t base, size_t relative, uint16_t size, uint16_t width) {
  return {uint16_t(base + relative), size, width};
}

// The values follow the member order of the struct. The last field ends at 159 + 13 = 172, just
// where the comparable columns begin (5508 + 172 = 5680).
constexpr Page1Subject MakePage1Subject() {
  constexpr size_t b = kPage1SubjectOffset;
  return {At(b, 0, 13, 11),  At(b, 13, 13, 11), At(b, 26, 9, 8),    At(b, 35, 7, 6),
          At(b, 42, 13, 11), At(b, 55, 13, 11), At(b, 68, 13, 11),  At(b, 81, 13, 11),
          At(b, 94, 13, 11), At(b, 107, 13, 11), At(b, 120, 13, 11), At(b, 133, 13, 11),
          At(b, 146, 13, 11), At(b, 159, 13, 11)};
}

// Column 1 starts at 5680 + 331 = 6011, so its description in row 8 is at 6011 + 104 + 176 = 6291.
constexpr Page1Comparable MakePage1Column(int k) {
  const size_t b = kPage1ColumnsOffset + kPage1ColumnSize * size_t(k);
  Page1Comparable c{At(b, 0, 22, 20),  At(b, 22, 22, 20), At(b, 44, 22, 20),
                    At(b, 66, 9, 8),   At(b, 75, 7, 6),   At(b, 82, 22, 20),
                    {},                {},                At(b, 302, 2, 1),
                    At(b, 304, 2, 1),  At(b, 306, 9, 8),  At(b, 315, 3, 2),
                    At(b, 318, 3, 2),  At(b, 321, 10, 9)};
  // A row takes 22 bytes, 13 for the description and 9 for the adjustment. Nine rows from 104 on
  // end at 302, where the net plus field starts.
  for (size_t r = 0; r < kPage1Rows; ++r) {
    c.description[r] = At(b, 104 + 22 * r, 13, 11);
    c.adjustment[r] = At(b, 117 + 22 * r, 9, 8);
  }
  return c;
}

// Twelve descriptions of 13 bytes from 17 on end at 173, the distance to the comparable columns.
constexpr Page2Subject MakePage2Subject() {
  constexpr size_t b = kPage2SubjectOffset;
  Page2Subject s{At(b, 0, 3, 2), At(b, 3, 3, 2), At(b, 6, 5, 4), At(b, 11, 6, 5), {}};
  for (size_t r = 0; r < kPage2Rows; ++r) s.description[r] = At(b, 17 + 13 * r, 13, 11);
  return s;
}

constexpr Page2Comparable MakePage2Column(int k) {
  const size_t b = kPage2ColumnsOffset + kPage2ColumnSize * size_t(k);
  Page2Comparable c{At(b, 0, 3, 2),  At(b, 3, 3, 2),   At(b, 6, 5, 4), At(b, 11, 9, 8),
                    At(b, 20, 6, 5), At(b, 26, 9, 8), {},             {}};
  // Twelve rows of 22 bytes from 35 on end at 299, the column size.
  for (size_t r = 0; r < kPage2Rows; ++r) {
    c.description[r] = At(b, 35 + 22 * r, 13, 11);
    c.adjustment[r] = At(b, 48 + 22 * r, 9, 8);
  }
  return c;
}

constexpr Page1Subject kPage1Subject = MakePage1Subject();
constexpr Page2Subject kPage2Subject = MakePage2Subject();
constexpr std::array<Page1Comparable, kGridColumns> kPage1Columns{
    MakePage1Column(0), MakePage1Column(1), MakePage1Column(2)};
constexpr std::array<Page2Comparable, kGridColumns> kPage2Columns{
    MakePage2Column(0), MakePage2Column(1), MakePage2Column(2)};

// Keeps every index within the tables; -1 and 3 both give column 0.
int Column(int k) { return k >= 0 && k < kGridColumns ? k : 0; }

}  // namespace

const Page1Subject& Page1SubjectColumn() { return kPage1Subject; }
const Page2Subject& Page2SubjectColumn() { return kPage2Subject; }
const Page1Comparable& Page1Column(int k) { return kPage1Columns[size_t(Column(k))]; }
const Page2Comparable& Page2Column(int k) { return kPage2Columns[size_t(Column(k))]; }

}  // namespace zeb::report
