/*
 * Checks the calculators by putting texts into report cells as a user would type them, running one
 * calculator and reading back the cell it writes. The expected texts show how amounts are cut to
 * whole numbers, rounded to `RoundingIncrement` and replaced by asterisks when too wide. Cases
 * that compute nothing also check that the typed text survives. The age and days-old figures work
 * differently: they come back as optional values and no cell is read. Cases in a loop share the
 * settings, and mostly the report too, so a case has to set again whatever an earlier one changed.
 */
#include "market/calculators.h"

#include <gtest/gtest.h>

#include "kit/screen/dates.h"
#include "market/arithmetic_test_support.h"

namespace zeb {
namespace {

using report::Page1Column;
using report::Page2Column;

using CalculatorsTest = testing::ArithmeticTest;

// The result is signed: (1,850 - 1,670) x 25 gives "+4500", and a larger comparable gives a minus.
// With 1,660 the amount is 4750, halfway between two steps of 500, and goes up to 5000. In the
// asterisk row 9998 x 99999 needs more than 8 characters.
TEST_F(CalculatorsTest, LivingAreaAdjustmentFromTheRatePerSquareFoot) {
  struct Case {
    const char* rate;
    const char* subject;
    const char* comp;
    uint16_t increment;
    bool computed;
    const char* cell;
  };
  const Case kCases[] = {
      {"25.00", "1,850", "1,670", 0, true, "+4500"},
      {"25.00", "1,850", "1,670", 500, true, "+4500"},
      {"25.00", "1,850", "1,660", 0, true, "+4750"},
      {"25.00", "1,850", "1,660", 500, true, "+5000"},
      {"25.00", "1,850", "2,030", 0, true, "-4500"},
      {"25.00", "1,850", "1,849", 100, true, ""},  // 25 rounds to 0
      {"25.00", "1,850", "", 0, true, ""},
      {"25.00", "", "1,670", 0, true, ""},
      {"99999", "9999", "1", 0, true, "********"},
      {"", "1,850", "1,670", 0, false, "old"},
      {"0.00", "1,850", "1,670", 0, false, "old"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.rate) + " " + c.subject + " " + c.comp + " @" +
                 std::to_string(c.increment));
    init_settings().RoundingIncrement = c.increment;
    Set(report::Page1SubjectColumn().living_area_adjustment, c.rate);
    Set(report::Page2SubjectColumn().living_area, c.subject);
    Set(Page2Column(2).living_area, c.comp);
    // A text the calculator would not produce, which tells a cell cleared for a missing area
    // (result true) from one left alone because the rate is 0 (result false).
    Set(Page2Column(2).living_area_adjustment, "old");
    EXPECT_EQ(ComputeGlaAdjustment(View(), 2), c.computed);
    EXPECT_EQ(Cell(Page2Column(2).living_area_adjustment), c.cell);
  }
}

// The appraisal on 15 May 1998, the sale `days` before it.
class TimeAdjustmentTest : public testing::ArithmeticTest {
 protected:
  // Writes all the cells the time adjustment depends on, so a call also undoes what an earlier
  // step blanked. A negative `days` puts the sale after the appraisal.
  void Sale(int days, const char* rate, const char* price = "100,000") {
    Set(report::kAppraisalDate, "19980515");
    const DateRecord sale = JulianToDate(JulianDay(1998, 5, 15) - days);
    // Years of the 1900s are written with two digits and others with four: 36500 days back falls
    // in 1898, which as "98" would look the same as 1998.
    Set(Page1Column(0).description[report::kDateOfSaleRow],
        std::to_string(sale.month) + "/" + std::to_string(sale.day) + "/" +
            std::to_string(sale.year >= 1900 && sale.year < 2000 ? sale.year % 100 : sale.year));
    Set(Page1Column(0).sales_price, price);
    Set(Page1Column(0).adjustment[report::kDateOfSaleRow], rate);
  }
  std::string Adjustment() const { return Cell(Page1Column(0).adjustment[report::kDateOfSaleRow]); }
};

// A month counts as 30 days, so 360 days are 12 months. At "/6" the monthly rate is 0.5 percent:
// 100,000 x 0.061678 = 6167.8, cut to 6167; steps of 100 make it 6200 and steps of 500 make it
// 6000. For a sale 30 days after the appraisal the growth runs backwards: 100,000 x (1 / 1.005 -
// 1) = -497.5, cut toward zero to -497.
TEST_F(TimeAdjustmentTest, SaleGrownAtTheMonthlyRate) {
  struct Case { int days; const char* rate; uint16_t increment; const char* cell; };
  const Case kCases[] = {
      {360, "/6", 0, "6167"},     // 1.005^12 - 1 = 0.061678
      {360, "/6", 100, "6200"},
      {360, "/6", 500, "6000"},
      {180, "/12", 0, "6152"},    // 1.01^6 - 1 = 0.061520
      {-30, "/6", 0, "-497"},     // a sale after the appraisal date
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.rate) + " " + std::to_string(c.days) + " @" +
                 std::to_string(c.increment));
    init_settings().RoundingIncrement = c.increment;
    Sale(c.days, c.rate);
    EXPECT_TRUE(ComputeTimeAdjustment(View(), 0));
    EXPECT_EQ(Adjustment(), c.cell);
    // No other adjustment is filled in, so the adjusted price must differ from the sales price by
    // exactly this cell. That also shows the totals ran after the cell was written.
    EXPECT_EQ(Cell(Page1Column(0).adjusted_price), std::to_string(100000 + std::stoi(c.cell)));
  }
}

// Takes away one requirement at a time: the rate, the months, the slash, the sale date and the
// appraisal date. `Sale` refills the cells before each step, so a step fails for its own reason
// alone.
TEST_F(TimeAdjustmentTest, NothingToComputeKeepsTheTypedText) {
  Sale(360, "/0");
  EXPECT_FALSE(ComputeTimeAdjustment(View(), 0));
  EXPECT_EQ(Adjustment(), "/0");
  Sale(0, "/6");
  EXPECT_FALSE(ComputeTimeAdjustment(View(), 0));
  Sale(360, "6");
  EXPECT_FALSE(ComputeTimeAdjustment(View(), 0));
  EXPECT_EQ(Adjustment(), "6");
  Sale(360, "/6");
  // Has to come after `Sale`, which would write a readable date over it.
  Set(Page1Column(0).description[report::kDateOfSaleRow], "recent");
  EXPECT_FALSE(ComputeTimeAdjustment(View(), 0));
  EXPECT_EQ(Adjustment(), "/6");
  Sale(360, "/6");
  Set(report::kAppraisalDate, "");
  EXPECT_FALSE(ComputeTimeAdjustment(View(), 0));
  EXPECT_EQ(Adjustment(), "/6");
  EXPECT_EQ(Cell(Page1Column(0).adjusted_price), "");  // totals not run
}

// More than 1,200 months at 8.25 percent each give an amount far too wide for the cell. It still
// counts as computed, so the asterisks replace the typed rate.
TEST_F(TimeAdjustmentTest, AHugeGrowthShowsAsterisks) {
  Sale(36500, "/99", "99999999");
  EXPECT_TRUE(ComputeTimeAdjustment(View(), 0));
  EXPECT_EQ(Adjustment(), "********");
}

// Amounts here carry no plus sign and a zero is written as "0", unlike the adjustment from the
// subject's rate. Living area: (1850 - 1700) x 30 = 4500. Garage: the first numbers are 2 and 1,
// so one car x 3,000. Porch 1: "none" has no digit and counts as 0, so (0 - 1) x 1500 = -1500.
// Porch 2 is blank on both sides. In the last row 150 x 99,999,999 has 11 digits.
TEST_F(CalculatorsTest, SlashCellsRunTheirCalculator) {
  struct Case { const char* name; ReportField cell; const char* typed; const char* result; };
  const report::Page2Comparable& c = Page2Column(1);
  const Case kCases[] = {
      {"site", Page1Column(1).adjustment[report::kSiteViewRow], "/18,000", "7000"},
      {"site, larger", Page1Column(1).adjustment[report::kSiteViewRow], "/31000", "-6000"},
      {"living area", c.living_area_adjustment, "/30", "4500"},
      {"garage", c.adjustment[report::kGarageCarport], "/3,000", "3000"},
      {"porch 1", c.adjustment[report::kPorches1], "/1500", "-1500"},
      {"porch 2", c.adjustment[report::kPorches2], "/100", "0"},
      {"too wide", c.living_area_adjustment, "/99999999", "********"},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // Starts from an empty report; otherwise the adjusted price left by the case before would
    // satisfy the last check even if the totals did not run.
    report_ = ReportBuffer();
    Set(report::kSiteValue, "25,000");
    Set(report::Page2SubjectColumn().living_area, "1,850");
    Set(c.living_area, "1700");
    Set(report::Page2SubjectColumn().description[report::kGarageCarport], "2 car att.");
    Set(c.description[report::kGarageCarport], "Gar 1 det.");
    Set(report::Page2SubjectColumn().description[report::kPorches1], "none");
    Set(c.description[report::kPorches1], "1 deck");
    Set(Page1Column(1).sales_price, "100000");
    Set(k.cell, k.typed);
    EXPECT_TRUE(RunCellCalculator(View(), 1, k.cell));
    EXPECT_EQ(Cell(k.cell), k.result);
    EXPECT_NE(Cell(Page1Column(1).adjusted_price), "");  // totals recomputed
  }
}

TEST_F(CalculatorsTest, SiteAdjustmentIsRounded) {
  init_settings().RoundingIncrement = 500;
  Set(report::kSiteValue, "25,000");
  const ReportField cell = Page1Column(0).adjustment[report::kSiteViewRow];
  // 25,000 - 18,200 = 6800, which is nearer to 7000 than to 6500.
  Set(cell, "/18200");
  EXPECT_TRUE(RunCellCalculator(View(), 0, cell));
  EXPECT_EQ(Cell(cell), "7000");  // 6800
}

TEST_F(CalculatorsTest, OtherCellsAndTextsRunNothing) {
  const ReportField site = Page1Column(0).adjustment[report::kSiteViewRow];
  Set(site, "-2000");
  EXPECT_FALSE(RunCellCalculator(View(), 0, site));
  EXPECT_EQ(Cell(site), "-2000");
  const ReportField quality = Page1Column(0).adjustment[report::kQualityRow];
  Set(quality, "/2000");
  EXPECT_FALSE(RunCellCalculator(View(), 0, quality));
  EXPECT_EQ(Cell(quality), "/2000");
  EXPECT_FALSE(RunCellCalculator(View(), 1, site));  // column 0's cell, asked for column 1
}

// Holds a complete set of figures for column 0, from which the tests change one at a time. The
// cost per square foot takes both cost amounts together: (92,500 + 7,400) / 1,850 = 54.
class AgeAdjustmentTest : public testing::ArithmeticTest {
 protected:
  void SetUp() override {
    ArithmeticTest::SetUp();
    init_settings().EconomicLife = 60;
    Set(report::kCostLivingArea, "1,850");
    Set(report::kCostAmount, "92,500");      // with the second, 54.00 a square foot
    Set(report::kSecondCostAmount, "7,400");
    Set(Page2Column(0).living_area, "1,700");
    Set(report::Page1SubjectColumn().age, "5");
  }
  void CompAge(const char* age) { Set(Page1Column(0).description[report::kAgeRow], age); }
};

// The comparable's age less the subject's 5 years gives the sign, so an older comparable gets a
// positive proposal; age 3 gives -2 x 54 x 1700 / 60 = -3060. "E10-15" shows that the middle of a
// range is cut to whole years, 12.5 to 12, and "A20 e12" that the number after the E wins, in
// upper or lower case. Equal ages give a proposal of 0, which is not the same as none.
TEST_F(AgeAdjustmentTest, AgeDifferenceAtTheSubjectsCostOverTheEconomicLife) {
  struct Case { const char* age; uint16_t increment; int32_t proposal; };
  const Case kCases[] = {
      {"12", 0, 10710},       // 7 x 54 x 1700 / 60
      {"12", 100, 10700},
      {"10-14", 0, 10710},    // the middle of a range
      {"E12", 0, 10710},      // the effective age
      {"A20 e12", 0, 10710},
      {"E10-15", 0, 10710},
      {"12-", 0, 10710},
      {"5", 0, 0},
      {"3", 0, -3060},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.age);
    init_settings().RoundingIncrement = c.increment;
    CompAge(c.age);
    EXPECT_EQ(ComputeAgeAdjustment(View(), 0), std::optional<int32_t>(c.proposal));
  }
  EXPECT_EQ(AgeAdjustmentMessage(10700), "Calculated Age Adjustment = 10700.  Press F2 to Post.");
}

TEST_F(AgeAdjustmentTest, NoProposalWithoutEveryFigure) {
  struct Case { const char* name; ReportField field; const char* text; };
  const Case kCases[] = {
      {"no subject age", report::Page1SubjectColumn().age, ""},
      {"subject age 0", report::Page1SubjectColumn().age, "0"},
      {"comp age unreadable", Page1Column(0).description[report::kAgeRow], "new"},
      {"no cost area", report::kCostLivingArea, ""},
      {"no comp area", Page2Column(0).living_area, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Puts back the figure the case before took away, so that just one is unusable at a time.
    SetUp();
    CompAge("12");
    Set(c.field, c.text);
    EXPECT_EQ(ComputeAgeAdjustment(View(), 0), std::nullopt);
  }
  SetUp();
  CompAge("12");
  // The economic life is the divisor, so 0 has to mean no proposal.
  init_settings().EconomicLife = 0;
  EXPECT_EQ(ComputeAgeAdjustment(View(), 0), std::nullopt);
}

// A pair without a day counts from the first of the month: 1 March to 15 May 1998 is 30 + 30 + 15
// = 75 days. A sale on 20 May lies after the appraisal and gives a negative count, not none.
TEST_F(CalculatorsTest, DaysOldFromTheSecondPair) {
  const ReportField sale = Page1Column(2).description[report::kDateOfSaleRow];
  Set(report::kAppraisalDate, "19980515");
  Set(sale, "1/98 3/98");
  EXPECT_EQ(DaysOld(View(), 2), std::optional<int32_t>(75));
  EXPECT_EQ(DaysOldMessage(75), "This comp is 75 days old.");
  Set(sale, "5/20/98");
  EXPECT_EQ(DaysOld(View(), 2), std::optional<int32_t>(-5));
  Set(sale, "");
  EXPECT_EQ(DaysOld(View(), 2), std::nullopt);
  Set(sale, "3/98");
  Set(report::kAppraisalDate, "");
  EXPECT_EQ(DaysOld(View(), 2), std::nullopt);
}

}  // namespace
}  // namespace zeb
