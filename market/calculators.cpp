/*
 * Works out proposed adjustments for a comparable column from the texts in the report image. A
 * cell that starts with "/" asks for a calculation: RunCellCalculator finds the calculator by the
 * cell's offset, and Post rounds the amount, writes it over the request and recomputes the totals.
 * The living area adjustment needs no slash and leaves the totals to its caller. The age
 * adjustment and the days old change nothing in the report; they return a value, or nullopt when
 * an input is missing, and have message functions to go with them.
 */
#include "market/calculators.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/screen/dates.h"
#include "kit/screen/text_utils.h"
#include "kit/services/init_settings.h"
#include "market/adjustment_math.h"
#include "market/cell_numbers.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"
#include "market/totals.h"

namespace zeb {
namespace {

using report::Page1Column;
using report::Page2Column;

// Doubles, so that dividing a whole number of days keeps the fraction: 45 days are 1.5 months.
constexpr double kDaysPerMonth = 30.0, kMonthsPerYear = 12.0, kPercent = 100.0;

// The 64-bit amount is clipped to 32 bits by TruncateToLong before it is rounded to the increment
// from the settings.
int32_t Round(int64_t amount) {
  return RoundToIncrement(TruncateToLong(double(amount)), init_settings().RoundingIncrement);
}

// The text after the leading "/" of a calculator cell.
std::string_view CalculatorInput(ConstReportView report, ReportField cell) {
  // The cell must not be empty, or substr throws; callers test StartsWithSlash first.
  return report.Text(cell).substr(1);
}

// Once a result is posted the slash is gone, so running the calculator again leaves the amount
// alone.
bool StartsWithSlash(ConstReportView report, ReportField cell) {
  const std::string_view text = report.Text(cell);
  return !text.empty() && text[0] == '/';
}

// Writes a calculator's result into its cell and recomputes the totals.
bool Post(ReportView report, int k, ReportField cell, int64_t amount) {
  // An amount too wide for the cell is written as asterisks. The write comes before ComputeTotals
  // so that the totals take in the new amount.
  report.SetText(cell, AmountText(Round(amount), cell.width));
  ComputeTotals(report, k);
  return true;
}

// The appraisal date's day number; 0 when no date is set.
int32_t AppraisalDay(ConstReportView report) {
  const std::string_view date = report.Text(report::kAppraisalDate);
  // A date text with no number at its start counts as unset and is not passed to the date
  // conversion.
  return LongValue(date) == 0 ? 0 : DateTextToJulian(date);
}

// An age as the cells hold it: the number after an "E" ("E12" effective
// age), or from the start; "10-14" is the middle, 12.
int32_t AgeOf(std::string_view text) {
  text = UpToNul(text);
  if (const int e = FindNoCase(text, "E"); e > 0) text.remove_prefix(size_t(e));
  // strtol needs a terminating NUL, which a string_view does not promise.
  const std::string s(text);
  char* end = nullptr;
  const long a = std::strtol(s.c_str(), &end, 10);
  // A text without a number gives 0, which the age adjustment refuses. In "10-14" the first number
  // stops at the "-", and 14 is then read from behind it; "10-" has no second number and stays 10.
  // An odd sum loses its half, so "10-15" is 12.
  if (end == s.c_str() || *end != '-') return int32_t(a);
  const char* second = end + 1;
  const long b = std::strtol(second, &end, 10);
  if (end == second) return int32_t(a);
  return int32_t((a + b) / 2);
}

ReportField UnitCell(int k, UnitRow row) {
  const report::Page2Comparable& c = Page2Column(k);
  switch (row) {
    case UnitRow::kLivingArea: return c.living_area_adjustment;
    case UnitRow::kGarageCarport: return c.adjustment[report::kGarageCarport];
    case UnitRow::kPorches1: return c.adjustment[report::kPorches1];
    case UnitRow::kPorches2: return c.adjustment[report::kPorches2];
  }
  // Reached for a value outside the four rows, which is treated as the living area; UnitValues
  // does the same, so cell and values still match.
  return c.living_area_adjustment;
}

// The subject's and the column's values a unit row compares.
std::pair<ReportField, ReportField> UnitValues(int k, UnitRow row) {
  const report::Page2Subject& s = report::Page2SubjectColumn();
  const report::Page2Comparable& c = Page2Column(k);
  switch (row) {
    case UnitRow::kLivingArea: return {s.living_area, c.living_area};
    case UnitRow::kGarageCarport:
      return {s.description[report::kGarageCarport], c.description[report::kGarageCarport]};
    case UnitRow::kPorches1:
      return {s.description[report::kPorches1], c.description[report::kPorches1]};
    case UnitRow::kPorches2:
      return {s.description[report::kPorches2], c.description[report::kPorches2]};
  }
  return {s.living_area, c.living_area};
}

}  // namespace

// The rate per unit of area is read from the subject's own living area adjustment cell on page 1;
// without one the cell is left as it is and the result is false. True means the cell was written,
// even if it was emptied. With a rate of 20, a subject of 1800 and a comparable of 1650, the
// result is 150 * 20, "+3000".
bool ComputeGlaAdjustment(ReportView report, int k) {
  constexpr size_t kWidth = 8;
  const float rate = RealValue(report.Text(report::Page1SubjectColumn().living_area_adjustment));
  if (rate == 0) return false;
  const ReportField cell = Page2Column(k).living_area_adjustment;
  const float subject = RealValue(report.Text(report::Page2SubjectColumn().living_area));
  const float comp = RealValue(report.Text(Page2Column(k).living_area));
  // A missing area would make the whole of the other one count as the difference, so the cell is
  // emptied instead.
  if (subject == 0 || comp == 0) {
    report.SetText(cell, "");
    return true;
  }
  const float difference = (subject - comp) * rate;
  const int32_t a = RoundToIncrement(TruncateToLong(difference), init_settings().RoundingIncrement);
  // Tested after rounding: a difference worth 49 with an increment of 100 becomes 0 and leaves an
  // empty cell, not "0".
  if (a == 0) {
    report.SetText(cell, "");
    return true;
  }
  // std::to_string supplies a minus sign but no plus, so the plus is added here; it counts toward
  // the eight characters.
  report.SetText(cell, FitOrAsterisks((a > 0 ? "+" : "") + std::to_string(a), kWidth));
  return true;
}

// Compounds the yearly rate typed after the slash, in percent, monthly from the sale to the
// appraisal date. "/12" is 1 percent a month; over 60 days, 2 months, the factor is 1.01 squared
// less 1, or 0.0201, so a price of 100,000 gives about 2010, posted as 2000 with an increment of
// 100. A sale after the appraisal date gives negative months, and with a positive rate a negative
// amount.
bool ComputeTimeAdjustment(ReportView report, int k) {
  const report::Page1Comparable& c = Page1Column(k);
  const ReportField cell = c.adjustment[report::kDateOfSaleRow];
  if (!StartsWithSlash(report, cell)) return false;
  const float rate = float(RealValue(CalculatorInput(report, cell)) / kPercent);
  const int32_t appraisal = AppraisalDay(report);
  // Of two month/year pairs this takes the first, whereas DaysOld takes the second.
  const int32_t sale = SaleDateToDay(report.Text(c.description[report::kDateOfSaleRow]), true);
  if (appraisal == 0 || sale == 0) return false;
  const float months = float((appraisal - sale) / kDaysPerMonth);
  // With nothing to compound the function returns before Post, so the typed request stays in the
  // cell.
  if (months == 0 || rate == 0) return false;
  const float factor = float(std::pow(rate / kMonthsPerYear + 1.0, double(months)) - 1.0);
  const float amount = RealValue(report.Text(c.sales_price)) * factor;
  return Post(report, k, cell, TruncateToLong(amount));
}

bool ComputeSiteAdjustment(ReportView report, int k) {
  const ReportField cell = Page1Column(k).adjustment[report::kSiteViewRow];
  if (!StartsWithSlash(report, cell)) return false;
  // The subject's site value less the value typed for the comparable: 25,000 against "/20,000"
  // posts 5000. Widening the first operand keeps the subtraction from overflowing 32 bits.
  const int64_t a = int64_t(LongValue(report.Text(report::kSiteValue))) -
                    LongValue(CalculatorInput(report, cell));
  return Post(report, k, cell, a);
}

// The number after the slash is the amount per unit. With "/1500", "2 car att." for the subject
// and "Gar 1" for the comparable, the difference is one unit and 1500 is posted.
bool ComputeUnitAdjustment(ReportView report, int k, UnitRow row) {
  const ReportField cell = UnitCell(k, row);
  if (!StartsWithSlash(report, cell)) return false;
  const int64_t amount = LongValue(CalculatorInput(report, cell));
  const auto [subject, comp] = UnitValues(k, row);
  // FirstNumber finds a count behind words, which LongValue would read as 0. The 64-bit difference
  // also makes the product below 64-bit, so Round can clip it.
  const int64_t units = int64_t(FirstNumber(report.Text(subject))) - FirstNumber(report.Text(comp));
  return Post(report, k, cell, units * amount);
}

// The offset identifies a cell within the report, so a cell of another column matches nothing and
// gives false. A match returns the calculator's own answer, which is also false when the cell
// holds no slash.
bool RunCellCalculator(ReportView report, int k, ReportField cell) {
  const report::Page1Comparable& c = Page1Column(k);
  if (cell.offset == c.adjustment[report::kDateOfSaleRow].offset)
    return ComputeTimeAdjustment(report, k);
  if (cell.offset == c.adjustment[report::kSiteViewRow].offset)
    return ComputeSiteAdjustment(report, k);
  for (UnitRow row : {UnitRow::kLivingArea, UnitRow::kGarageCarport, UnitRow::kPorches1,
                      UnitRow::kPorches2}) {
    if (cell.offset == UnitCell(k, row).offset) return ComputeUnitAdjustment(report, k, row);
  }
  return false;
}

std::optional<int32_t> ComputeAgeAdjustment(ConstReportView report, int k) {
  const float cost_area = RealValue(report.Text(report::kCostLivingArea));
  const float comp_area = RealValue(report.Text(Page2Column(k).living_area));
  const int32_t subject_age = AgeOf(report.Text(report::Page1SubjectColumn().age));
  const int32_t comp_age = AgeOf(report.Text(Page1Column(k).description[report::kAgeRow]));
  const uint16_t life = init_settings().EconomicLife;
  // The economic life and the cost area are divisors below, and an age of 0 stands for a cell
  // without a readable number.
  if (subject_age <= 0 || comp_age <= 0 || life == 0 || cost_area == 0 || comp_area == 0)
    return std::nullopt;
  const float cost_per_area =
      (RealValue(report.Text(report::kCostAmount)) + RealValue(report.Text(report::kSecondCostAmount))) /
      cost_area;
  // The difference in age, as a share of the economic life, times the comparable's cost. Ages 20
  // and 10, a cost of 50 per unit, an area of 1600 and a life of 50 give 10 * 50 * 1600 / 50 =
  // 16000, positive because the comparable is older.
  const float a = float(comp_age - subject_age) * cost_per_area * comp_area / float(life);
  return RoundToIncrement(TruncateToLong(a), init_settings().RoundingIncrement);
}

std::string AgeAdjustmentMessage(int32_t adjustment) {
  return "Calculated Age Adjustment = " + std::to_string(adjustment) + ".  Press F2 to Post.";
}

// For "1/89 3/89" the days count from 1 March, the second pair. The result is negative when the
// sale is later than the appraisal date.
std::optional<int32_t> DaysOld(ConstReportView report, int k) {
  const int32_t appraisal = AppraisalDay(report);
  const int32_t sale =
      SaleDateToDay(report.Text(Page1Column(k).description[report::kDateOfSaleRow]), false);
  if (appraisal == 0 || sale == 0) return std::nullopt;
  return appraisal - sale;
}

std::string DaysOldMessage(int32_t days) {
  return "This comp is " + std::to_string(days) + " days old.";
}

}  // namespace zeb
