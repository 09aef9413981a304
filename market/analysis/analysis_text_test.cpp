/*
 * Checks the wording of the analysis against one set of generated sales, and the bar chart against
 * quarters written by hand. The fixture fills its input and runs Analyze anew before each of its
 * tests; the degenerate test then builds a short input of its own. Texts are matched literally, so
 * a changed wording or JSON spacing fails here.
 */
#include "market/analysis/analysis_text.h"

#include <gtest/gtest.h>

#include "market/analysis/analysis_test_support.h"
#include "market/analysis/quarter_bars.h"

namespace zeb::analysis {
namespace {

class AnalysisTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_.sales = testing::GeneratedSales(150, {}, 5);
    input_.effective_day = testing::kEffective;
    // The paragraph test expects the price range to start at 151000, which stands in the second
    // row, so the first row's 152000 must not be taken for the low end.
    input_.grid = {{1, 150000, 152000, 4000}, {4, 148000, 151000, 3000}};
    a_ = Analyze(input_);
  }
  AnalysisInput input_;
  Analysis a_;
};

TEST_F(AnalysisTextTest, SupportParagraphNamesTheSalesRatesTrendAndReconciliation) {
  SupportContext context{
      "Maple Ridge", {{kLivingArea, a_.regression.Find(kLivingArea)->estimate}}, true};
  const std::string text = SupportParagraph(a_, context, 1399);
  for (const std::string& want :
       {std::string("150 closed sales in Maple Ridge from "),
        std::string("A multiple regression of sale price"),
        "Living area: $" + Figure(a_.regression.Find(kLivingArea)->estimate, 2) +
            "/sq ft (95% interval",
        std::string("the time adjustments use this rate."),
        std::string("The 2 adjusted sales prices range from $151,000")})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // A short room keeps whole sentences only.
  const std::string cut = SupportParagraph(a_, context, 200);
  EXPECT_LE(cut.size(), 200u);
  EXPECT_EQ(cut.back(), '.');
}

TEST_F(AnalysisTextTest, JsonHoldsEveryPartAndNoNonNumbers) {
  const std::string json = AnalysisJson(a_, input_.sales, input_.effective_day);
  for (const char* key :
       {"\"effective_date\":\"05/12/1998\"", "\"regression\":{\"fitted\":true", "\"n\":150",
        "\"variable\":\"living_area\"", "\"std_error\":", "\"dropped\":[]", "\"left_out\":[]",
        "\"time_trend\":{\"fitted\":true", "\"market_conditions\":[{\"period\":\"0-3 months\"",
        "\"reconciliation\":{\"count\":2", "\"paired_sales\":["})
    EXPECT_NE(json.find(key), std::string::npos) << key;
  // The search covers the whole text, so a key or label holding these letters, such as "finance"
  // with its "nan", fails too.
  EXPECT_EQ(json.find("nan"), std::string::npos);
  EXPECT_EQ(json.find("inf"), std::string::npos);
}

TEST_F(AnalysisTextTest, DegenerateSetsPrintTheirMessagesNotFigures) {
  AnalysisInput few;
  few.sales = testing::GeneratedSales(4, {}, 5);
  few.effective_day = testing::kEffective;
  const Analysis a = Analyze(few);
  const std::vector<std::string> lines = AllTables(a, few.sales);
  bool said = false;
  for (const std::string& line : lines) {
    // Only the whole line counts, and once found it stays found through the later lines.
    said = said || line == "4 sales for 7 variables: at least 12 are needed; nothing fitted.";
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    EXPECT_EQ(line.find("inf"), std::string::npos) << line;
  }
  EXPECT_TRUE(said);
  EXPECT_EQ(Money(1.0 / 0.0), "-");
  EXPECT_EQ(Percent(0.0 / 0.0), "-");
}

TEST(QuarterBars, TallestQuarterFillsTheRowsAndLabelsSitBelow) {
  const std::vector<QuarterMedian> q{{1997, 3, 10, 80}, {1997, 4, 12, 85}, {1998, 1, 9, 90}};
  const std::vector<std::string> rows = QuarterBars(q, 8, 4);
  // Four bar rows and one label row. An ASSERT, so that a short result ends the test before
  // rows[4] is indexed.
  ASSERT_EQ(rows.size(), 5u);
  // Each quarter takes five characters, four of bar and one blank, so the third starts at 10; its
  // 90 is the tallest.
  EXPECT_EQ(rows[0].substr(10, 4), "\xDB\xDB\xDB\xDB");
  EXPECT_EQ(rows[0].substr(0, 4), "    ");
  EXPECT_EQ(rows[3].substr(0, 4), "\xDC\xDC\xDC\xDC") << "the lowest still shows, as half a row";
  EXPECT_EQ(rows[4], "97Q3 97Q4 98Q1 ");
  // Room for two quarters keeps the latest two.
  EXPECT_EQ(QuarterBars(q, 2, 4)[4], "97Q4 98Q1 ");
}

}  // namespace
}  // namespace zeb::analysis
