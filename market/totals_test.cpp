/*
 * Checks the column results and the price per square foot by filling report cells with text,
 * running the computation and comparing the cells it wrote. Column spreads a price and adjustments
 * over one grid column, and Results joins the six result cells into one string for comparison.
 * Tables cover signs, cell widths, percentage limits and prices that are not numbers; separate
 * tests cover the returned figures, the full set of adjustment cells and recomputation over old
 * results.
 */
#include "market/totals.h"

#include <gtest/gtest.h>

#include <vector>

#include "market/arithmetic_test_support.h"

namespace zeb {
namespace {

using report::Page1Column;
using report::Page2Column;

class TotalsTest : public testing::ArithmeticTest {
 protected:
  void SetUp() override {
    ArithmeticTest::SetUp();
    // The mark is read from the shared settings at each computation, so it is fixed here to the
    // "X" that the expected strings contain.
    init_settings().AdjustmentMark = "X";
  }
  // Column k's price and adjustments, spread over the page-1 rows, the
  // page-2 rows and the extra adjustment so that each kind is summed.
  void Column(int k, const char* price, const std::vector<const char*>& adjustments) {
    Set(Page1Column(k).sales_price, price);
    std::vector<ReportField> cells{report::ExtraAdjustment(k)};
    for (const ReportField& f : Page1Column(k).adjustment) cells.push_back(f);
    cells.push_back(Page2Column(k).room_adjustment);
    cells.push_back(Page2Column(k).living_area_adjustment);
    for (const ReportField& f : Page2Column(k).adjustment) cells.push_back(f);
    // The spreading below relies on this count: 7 and 24 have no common factor, so up to 24
    // adjustments land in different cells.
    ASSERT_EQ(cells.size(), 24u);
    // The first three go to indexes 0, 7 and 14: the extra adjustment, a page-1 row and a page-2
    // row. Cells not reached keep their earlier content.
    for (size_t i = 0; i < adjustments.size(); ++i) Set(cells[(i * 7) % cells.size()], adjustments[i]);
  }
  // plus|minus|net|gross%|net%|adjusted
  std::string Results(int k) const {
    const report::Page1Comparable& c = Page1Column(k);
    return Cell(c.net_plus) + "|" + Cell(c.net_minus) + "|" + Cell(c.net_adjustment) + "|" +
           Cell(c.gross_percent) + "|" + Cell(c.net_percent) + "|" + Cell(c.adjusted_price);
  }
};

TEST_F(TotalsTest, ColumnResults) {
  struct Case {
    const char* name;
    const char* price;
    std::vector<const char*> adjustments;
    // In the order that Results joins them; two bars with nothing between them stand for an empty
    // cell.
    const char* results;
    // Flags follow the uncut percentages: a gross of 24.99 shows 24 and stays unflagged, while
    // exactly 25 is flagged.
    bool flag_gross, flag_net;
  };
  const Case kCases[] = {
      {"worked example, plus", "100,000", {"+5,000", "-2,000", "+20,000"}, "X||23000|27|23|123000", true, true},
      {"worked example, minus", "$200,000", {"-3000", "+1000"}, "|X|2000|2|1|198000", false, false},
      {"no adjustments", "98500", {}, "||0|||98500", false, false},
      {"gross 0.8 percent", "100000", {"+800"}, "X||800|||100800", false, false},
      {"gross 9.5 percent", "100000", {"+9500"}, "X||9500|9|9|109500", false, false},
      {"percent cut, not rounded", "100000", {"+24,990"}, "X||24990|24|24|124990", false, true},
      {"gross exactly 25", "100000", {"+20000", "-5000"}, "X||15000|25|15|115000", true, true},
      {"gross 100 percent", "100000", {"+50000", "-50000"}, "||0|**||100000", true, false},
      {"no price", "", {"+5000", "-2000"}, "X||3000|||", false, false},
      {"price not applicable", "N/A", {"+5000", "-2000"}, "X||3000|||", false, false},
      {"price a word", "pending", {"+5000"}, "X||5000|||", false, false},
      {"price 0", "0", {"+5000"}, "X||5000|||5000", false, false},
      {"adjusted to 0", "5000", {"-5000"}, "|X|5000|**|**|", true, true},
      {"net of 7 digits", "1", {"-9999999"}, "|X|9999999|**|**|-9999998", true, true},
      {"net too wide", "1", {"-9999999", "-2345679"}, "|X|*******|**|**|********", true, true},
      {"net 10000000", "20000000", {"-9999999", "-1"}, "|X|*******|50|50|10000000", true, true},
      {"adjusted of 8 digits", "99999998", {"+1"}, "X||1|||99999999", false, false},
      {"adjusted too wide", "99999999", {"+1"}, "X||1|||********", false, false},
      {"adjusted 123456789", "99999999", {"+9999999", "+9999999", "+3456792"}, "X||*******|23|23|********", false, true},
      {"cents are cut", "100000", {"+999.99", "-0.50"}, "X||999|||100999", false, false},
      {"typed calculator text", "100000", {"/6"}, "||0|||100000", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh report for each case, or adjustments left by a longer case would be summed into a
    // shorter one.
    report_ = ReportBuffer();
    Column(1, c.price, c.adjustments);
    const ColumnTotals totals = ComputeTotals(View(), 1);
    EXPECT_EQ(Results(1), c.results);
    EXPECT_EQ(totals.FlagGross(), c.flag_gross);
    EXPECT_EQ(totals.FlagNet(), c.flag_net);
    EXPECT_EQ(Results(0), "|||||");  // the other columns are not touched
  }
}

// Compares the returned numbers themselves, which the cells show only cut or replaced by
// asterisks.
TEST_F(TotalsTest, WorkedExampleFigures) {
  Column(2, "100000", {"+5000", "-2000", "+20000"});
  const ColumnTotals totals = ComputeTotals(View(), 2);
  EXPECT_EQ(totals.net, 23000);
  EXPECT_EQ(totals.gross, 27000);
  EXPECT_FLOAT_EQ(totals.gross_percent, 27.0f);
  EXPECT_FLOAT_EQ(totals.net_percent, 23.0f);
}

// With a 1 in each of the 24 cells, an adjustment left out of the sum would give a net of 23.
TEST_F(TotalsTest, EveryAdjustmentCellCounts) {
  std::vector<const char*> ones(24, "1");
  Column(0, "1000", ones);
  EXPECT_EQ(ComputeTotals(View(), 0).net, 24);
  EXPECT_EQ(Cell(Page1Column(0).adjusted_price), "1024");
}

// The report is kept between the two runs on purpose. The second adjustment overwrites the first
// in the same cell, so the old plus mark, percentages and adjusted price have to be cleared by the
// recomputation.
TEST_F(TotalsTest, StaleResultsAreReplaced) {
  Column(0, "100000", {"+5000"});
  ComputeTotals(View(), 0);
  Column(0, "", {"-5000"});
  ComputeTotals(View(), 0);
  EXPECT_EQ(Results(0), "|X|5000|||");
}

TEST_F(TotalsTest, PricePerSquareFoot) {
  struct Case { const char* price; const char* area; bool computed; const char* cell; };
  // The cell holds six characters: 999.99 just fits, and 99.999 still fits once rounded to 100.00.
  // A price of "0" is a known number and gives 0.00, unlike an empty one.
  const Case kCases[] = {
      {"98,500", "1,850", true, "53.24"},
      {"100000", "3", true, "******"},   // 33333.33
      {"999990", "1000", true, "999.99"},
      {"99999", "1000", true, "100.00"},  // "%.2f" rounds, as printed
      {"999999", "1000", true, "******"},  // 1000.00
      {"", "1850", true, ""},
      {"N/A", "1850", true, ""},
      {"0", "1850", true, "0.00"},
      {"98500", "", false, "old"},
      {"98500", "0", false, "old"},
      {"98500", "-5", false, "old"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.price) + " / " + c.area);
    Set(Page1Column(0).sales_price, c.price);
    Set(Page2Column(0).living_area, c.area);
    // Prefilled so that a cell left alone (no positive area) can be told from one that was emptied
    // (no known price).
    Set(Page1Column(0).price_per_sq_ft, "old");
    EXPECT_EQ(ComputePricePerSqFt(View(), 0), c.computed);
    EXPECT_EQ(Cell(Page1Column(0).price_per_sq_ft), c.cell);
  }
}

}  // namespace
}  // namespace zeb
