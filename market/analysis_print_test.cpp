// The MARKET ANALYSIS addendum's bytes: the PCL page with its heading,
// tables and two raster charts, and the plain form.
#include "market/analysis_print.h"

#include <gtest/gtest.h>

#include "market/analysis/analysis_charts.h"
#include "market/analysis/analysis_test_support.h"

namespace zeb {
namespace {

using namespace analysis;

// Analyzes the same generated sales and two grid comparables afresh for each test. The input must
// be complete before Analyze() runs, since the result is not updated afterwards.
class AnalysisPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_.sales = analysis::testing::GeneratedSales(120, {}, 11);
    input_.effective_day = analysis::testing::kEffective;
    input_.grid = {{1, 150000, 152000, 4000}, {2, 148000, 151000, 3000}};
    result_ = Analyze(input_);
    heading_.file_number = "98-0412";
    heading_.borrower = "Ann Buyer";
    heading_.address = "1 Elm St";
  }
  AnalysisInput input_;
  Analysis result_;
  HeadingFields heading_;
};

TEST_F(AnalysisPrintTest, PclPageHasTheHeadingTablesAndBothCharts) {
  const std::string pcl = AnalysisAddendumPcl(heading_, result_, input_);
  for (const char* text :
       {"File No.", "98-0412", "Ann Buyer", "MARKET ANALYSIS", "ADJUSTMENT RATES",
        "MARKET CONDITIONS", "RECONCILIATION OF THE ADJUSTED SALES PRICES", "Living area"})
    EXPECT_NE(pcl.find(text), std::string::npos) << text;
  // Two raster graphics at 300 dpi, each started and ended.
  size_t starts = 0, ends = 0;
  // The search resumes one byte past each hit; without the ++at it would find the same sequence
  // forever.
  for (size_t at = 0; (at = pcl.find("\x1B*r1A", at)) != std::string::npos; ++at) ++starts;
  for (size_t at = 0; (at = pcl.find("\x1B*rB", at)) != std::string::npos; ++at) ++ends;
  EXPECT_EQ(starts, 2u);
  EXPECT_EQ(ends, 2u);
  EXPECT_NE(pcl.find("\x1B*t300R"), std::string::npos);
  EXPECT_NE(pcl.find("\x1B*b"), std::string::npos);
  // The form feed has to come last, after both charts, or they would fall on the next page.
  EXPECT_EQ(pcl.back(), '\f');
}

TEST_F(AnalysisPrintTest, ChartsAreFramedAndHoldTheirPoints) {
  for (const Bitmap& b : {PriceAreaChart(result_, input_), PerFootMonthChart(result_, input_)}) {
    EXPECT_EQ(b.width, kChartWidth);
    EXPECT_TRUE(b.Black(3, kChartHeight / 2)) << "the frame";
    EXPECT_TRUE(b.Black(kChartWidth / 2, 3));
    int inside = 0;
    // The margins keep the frame out of the count, so an empty plot gives no dots from it.
    for (int y = 100; y < kChartHeight - 120; ++y)
      for (int x = 170; x < kChartWidth - 50; ++x) inside += b.Black(x, y);
    // Black() adds 1 for each black dot, so this asks for more than 2000 of them.
    EXPECT_GT(inside, 2000) << "points and the line inside the plot";
  }
}

TEST_F(AnalysisPrintTest, PlainFormHoldsTheTablesOnly) {
  const std::string text = AnalysisAddendumText(heading_, result_, input_.sales, "  ");
  // Without an escape byte there can be no PCL command in the text.
  EXPECT_EQ(text.find('\x1B'), std::string::npos);
  EXPECT_NE(text.find("  MARKET ANALYSIS"), std::string::npos);
  EXPECT_NE(text.find("File No. 98-0412"), std::string::npos);
  // The line ends on both sides show that the title stands alone on its line, right after the
  // two-space margin.
  EXPECT_NE(text.find("\r\n  MARKET CONDITIONS\r\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\f');
}

}  // namespace
}  // namespace zeb
