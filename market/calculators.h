// The calculators that fill single adjustment cells of a comparable column
// (grid column k = 0-2, comparable k + 4), and the figures the grid shows
// while a cell is edited. Each works on the report image only; the grid
// decides when to run them and shows what they wrote.
//
// A cell calculator runs when the user leaves one of its cells with a text
// that starts with "/": the text after it is its input ("/6" a time rate of
// 6 percent a year, "/25000" a site value, "/15" an amount per unit). The
// result is rounded to `RoundingIncrement`, replaces the typed text (as
// asterisks when too wide for the cell), and the column's totals are
// recomputed. Where nothing can be computed the typed text stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "market/report/report_image.h"

namespace zeb {

// The living area adjustment of column k from the subject's adjustment per
// square foot: (subject area - column area) x rate, "+" before a positive
// amount, 8 asterisks beyond 8 characters, empty when it rounds to 0 or an
// area is missing. Returns false, changing nothing, when the rate is 0.
bool ComputeGlaAdjustment(ReportView report, int k);

// The date-of-sale adjustment from "/rate": the sales price grown at rate/12
// percent a month over the months between the sale (the column's date of
// sale, first month/year pair) and the appraisal date. Returns whether it
// was computed: not without a rate, a sale date, an appraisal date or
// months between them.
bool ComputeTimeAdjustment(ReportView report, int k);

// The site/view adjustment from "/site value": the subject's site value
// less the comparable's.
bool ComputeSiteAdjustment(ReportView report, int k);

// The page-2 unit adjustments from "/amount per unit": (the subject's
// first number - the column's) x amount, for the living area (square
// feet), garage/carport (cars) and the two porch lines.
enum class UnitRow { kLivingArea, kGarageCarport, kPorches1, kPorches2 };
bool ComputeUnitAdjustment(ReportView report, int k, UnitRow row);

// Runs the calculator whose cell `cell` is (date of sale, site/view, or a
// unit row of column k) when it holds a text starting with "/". Returns
// whether a cell was computed; any other cell or text gives false.
bool RunCellCalculator(ReportView report, int k, ReportField cell);

// The age-life proposal for column k's age adjustment: the difference of
// the ages (the number after an "E" of the age cells, the middle of a
// range "10-14") x the subject's cost per square foot x the column's living
// area / `EconomicLife`, rounded. None when an age, the cost area, the
// column's area or the economic life is missing.
std::optional<int32_t> ComputeAgeAdjustment(ConstReportView report, int k);
// "Calculated Age Adjustment = %ld.  Press F2 to Post."
std::string AgeAdjustmentMessage(int32_t adjustment);

// How many days before the appraisal date column k's sale was (its date of
// sale, the second month/year pair when there are two); none when either
// date is missing.
std::optional<int32_t> DaysOld(ConstReportView report, int k);
// "This comp is %ld days old."
std::string DaysOldMessage(int32_t days);

}  // namespace zeb
