/*
 * Checks the grid tables in two ways: chosen cells against offsets written out as plain numbers,
 * and whole columns for overlaps and for their ends. The first way catches a shifted base or a
 * wrong field, the second a cell that reaches into the next one. Writing through a real report
 * buffer also proves that the width is respected.
 */
#include "market/report/grid_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "market/report/field_layout_test.h"

namespace zeb::report {
namespace {

// A field as the tables give it, beside the place and room expected for it; the name only labels a
// failure.
struct Case {
  const char* name;
  ReportField field;
  uint16_t offset, size, width;
};

void ExpectPlaces(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field.offset, c.offset);
    EXPECT_EQ(c.field.size, c.size);
    EXPECT_EQ(c.field.width, c.width);
    // A new buffer for each case, so text written by an earlier one cannot make a later one pass.
    ReportBuffer report;
    // Forty characters exceed every width listed here, so the text read back shows the cut at the
    // width and the NUL after it.
    report.View().SetText(c.field, std::string(40, '7'));
    EXPECT_EQ(report.View().TextAt(c.offset), std::string(c.width, '7'));
  }
}

TEST(GridFieldsTest, Page1ColumnsSitAtTheirOffsets) {
  const Page1Subject& s = Page1SubjectColumn();
  // The numbers are not derived from the layout constants, so changing a constant fails here. For
  // example, the proximity of column 1 is 5680 + 331 + 44 = 6055, and the adjusted price of column
  // 2 is 5680 + 662 + 321 = 6663.
  ExpectPlaces({
      {"subject address", s.address1, 5508, 13, 11},
      {"subject price", s.sales_price, 5534, 9, 8},
      {"subject price/sf", s.price_per_sq_ft, 5543, 7, 6},
      {"subject date of sale", s.date_of_sale, 5589, 13, 11},
      {"subject condition", s.condition, 5667, 13, 11},
      {"comp 0 address", Page1Column(0).address1, 5680, 22, 20},
      {"comp 0 price", Page1Column(0).sales_price, 5746, 9, 8},
      {"comp 1 proximity", Page1Column(1).proximity, 6055, 22, 20},
      {"comp 1 row 8 description", Page1Column(1).description[kConditionRow], 6291, 13, 11},
      {"comp 1 row 8 adjustment", Page1Column(1).adjustment[kConditionRow], 6304, 9, 8},
      {"comp 2 minus", Page1Column(2).net_minus, 6646, 2, 1},
      {"comp 2 net percent", Page1Column(2).net_percent, 6660, 3, 2},
      {"comp 2 adjusted", Page1Column(2).adjusted_price, 6663, 10, 9},
  });
}

TEST(GridFieldsTest, Page2ColumnsSitAtTheirOffsets) {
  const Page2Subject& s = Page2SubjectColumn();
  // The last case is the end of the grid: 6847 + 2 * 299 + 48 + 11 * 22 = 7735, and its 9 bytes
  // reach 7744.
  ExpectPlaces({
      {"subject rooms", s.total_rooms, 6674, 3, 2},
      {"subject baths", s.baths, 6680, 5, 4},
      {"subject area", s.living_area, 6685, 6, 5},
      {"subject basement", s.description[kBasement1], 6691, 13, 11},
      {"subject other 2", s.description[kOther2], 6834, 13, 11},
      {"comp 0 room adjustment", Page2Column(0).room_adjustment, 6858, 9, 8},
      {"comp 1 area", Page2Column(1).living_area, 7166, 6, 5},
      {"comp 2 row 0", Page2Column(2).description[kBasement1], 7480, 13, 11},
      {"comp 2 row 11 adjustment", Page2Column(2).adjustment[kOther2], 7735, 9, 8},
  });
}

// No cell's write can reach its neighbour.
TEST(GridFieldsTest, ColumnsTileTheirAreas) {
  for (int k = 0; k < kGridColumns; ++k) {
    SCOPED_TRACE(k);
    const Page1Comparable& c = Page1Column(k);
    // Every member has to be listed, in any order since the helper sorts by offset. The helper
    // accepts gaps, so a field left out shows up only if it is the last one.
    std::vector<ReportField> p1{c.address1,  c.address2,      c.proximity,   c.sales_price,
                                c.price_per_sq_ft, c.data_source, c.net_plus, c.net_minus,
                                c.net_adjustment, c.gross_percent, c.net_percent,
                                c.adjusted_price};
    p1.insert(p1.end(), c.description.begin(), c.description.end());
    p1.insert(p1.end(), c.adjustment.begin(), c.adjustment.end());
    const size_t b1 = kPage1ColumnsOffset + kPage1ColumnSize * size_t(k);
    // The end is the start of the next column, so a column that is too long fails even where its
    // own cells do not overlap.
    ExpectFieldsTile(p1, b1, b1 + kPage1ColumnSize);

    const Page2Comparable& d = Page2Column(k);
    std::vector<ReportField> p2{d.total_rooms, d.bedrooms, d.baths, d.room_adjustment,
                                d.living_area, d.living_area_adjustment};
    p2.insert(p2.end(), d.description.begin(), d.description.end());
    p2.insert(p2.end(), d.adjustment.begin(), d.adjustment.end());
    const size_t b2 = kPage2ColumnsOffset + kPage2ColumnSize * size_t(k);
    ExpectFieldsTile(p2, b2, b2 + kPage2ColumnSize);
  }
  const Page1Subject& s = Page1SubjectColumn();
  // The subject column has to end exactly where the comparable columns of the same page start.
  ExpectFieldsTile({s.address1, s.address2, s.sales_price, s.price_per_sq_ft, s.data_source,
                s.living_area_adjustment, s.financing2, s.date_of_sale, s.location,
                s.site_view, s.design, s.quality, s.age, s.condition},
               kPage1SubjectOffset, kPage1ColumnsOffset);
  const Page2Subject& t = Page2SubjectColumn();
  std::vector<ReportField> p2s{t.total_rooms, t.bedrooms, t.baths, t.living_area};
  // The descriptions close the page 2 subject area, so the last of them decides the end that is
  // checked.
  p2s.insert(p2s.end(), t.description.begin(), t.description.end());
  ExpectFieldsTile(p2s, kPage2SubjectOffset, kPage2ColumnsOffset);
}

}  // namespace
}  // namespace zeb::report
