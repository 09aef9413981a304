/*
 * Works out a comparable column's derived figures from the text of its cells and writes them back
 * as text into the same report. ComputeTotals sums the adjustments through SumAdjustments, then
 * derives the marks, the net, the adjusted price and the percentages; ComputePricePerSqFt works
 * alone from price and living area. Nothing is kept between calls, so a changed cell shows in the
 * results only after the next call.
 */
#include "market/totals.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "kit/screen/text_utils.h"
#include "kit/services/init_settings.h"
#include "market/cell_numbers.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

constexpr size_t kNetWidth = 7, kAdjustedWidth = 8, kPricePerSqFtWidth = 6;
constexpr size_t kPercentTextLimit = 8;  // "%.5f" longer than this is 100 or more
constexpr float kLowestPercent = 1.0f;

// Net keeps the signs and gross drops them: +5000, -2000 and +20000 give net 23000 and gross
// 27000.
struct Sums {
  int64_t net = 0, gross = 0;
  void Add(std::string_view cell) {
    const int64_t v = LongValue(cell);
    net += v;
    gross += v < 0 ? -v : v;
  }
};

Sums SumAdjustments(ConstReportView report, int k) {
  const report::Page1Comparable& p1 = report::Page1Column(k);
  const report::Page2Comparable& p2 = report::Page2Column(k);
  Sums sums;
  sums.Add(report.Text(report::ExtraAdjustment(k)));
  for (const ReportField& cell : p1.adjustment) sums.Add(report.Text(cell));
  sums.Add(report.Text(p2.room_adjustment));
  sums.Add(report.Text(p2.living_area_adjustment));
  for (const ReportField& cell : p2.adjustment) sums.Add(report.Text(cell));
  return sums;
}

// A percentage cell: the whole part of at most two digits, cut, not rounded.
std::string PercentText(float percent) {
  if (percent < kLowestPercent) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", double(percent));
  const std::string s = text;
  if (s.size() > kPercentTextLimit) return "**";
  // The format has already rounded to five decimals, so 28.999999 is cut from "29.00000" and shows
  // 29. A point at index 1 means a single whole digit.
  return s[1] == '.' ? s.substr(0, 1) : s.substr(0, 2);
}

// Whether the price cell holds a number at all ("N/A", a word or nothing
// does not): figures derived from a price not known are not shown, since
// the arithmetic would read it as 0 (the adjusted price would be the net
// adjustment alone).
bool PriceKnown(std::string_view price) {
  return NumericText(price).find_first_of("0123456789") != std::string::npos;
}

float PercentOf(int64_t part, int32_t price) {
  return float(double(float(part) / float(price)) * 100.0);
}

}  // namespace

ColumnTotals ComputeTotals(ReportView report, int k) {
  const report::Page1Comparable& c = report::Page1Column(k);
  const Sums sums = SumAdjustments(report, k);
  const int32_t price = LongValue(report.Text(c.sales_price));
  const std::string& mark = init_settings().AdjustmentMark;
  report.SetText(c.net_plus, sums.net > 0 ? mark : "");
  report.SetText(c.net_minus, sums.net < 0 ? mark : "");
  // The net cell shows the size alone, since the marks carry the sign; the net percentage is taken
  // from it too.
  const int64_t size = sums.net < 0 ? -sums.net : sums.net;
  report.SetText(c.net_adjustment, AmountText(size, kNetWidth));
  const int64_t adjusted = price + sums.net;
  const bool known = PriceKnown(report.Text(c.sales_price));
  report.SetText(c.adjusted_price,
                 adjusted == 0 || !known ? "" : AmountText(adjusted, kAdjustedWidth));

  ColumnTotals totals{sums.net, sums.gross};
  // Without a positive price the totals keep their zero percentages, so neither flag is raised.
  if (price > 0) {
    totals.gross_percent = PercentOf(sums.gross, price);
    totals.net_percent = PercentOf(size, price);
  }
  report.SetText(c.gross_percent, price > 0 ? PercentText(totals.gross_percent) : "");
  report.SetText(c.net_percent, price > 0 ? PercentText(totals.net_percent) : "");
  return totals;
}

bool ComputePricePerSqFt(ReportView report, int k) {
  const report::Page1Comparable& c = report::Page1Column(k);
  const float area = RealValue(report.Text(report::Page2Column(k).living_area));
  // Written as a negation so that a NaN area is turned away too.
  if (!(area > 0)) return false;
  if (!PriceKnown(report.Text(c.sales_price))) {
    report.SetText(c.price_per_sq_ft, "");
    return true;
  }
  const float per_foot = RealValue(report.Text(c.sales_price)) / area;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", double(per_foot));
  // An infinite quotient would print as "inf" and fit the cell, so seven asterisks, one more than
  // the width, replace it.
  const bool fits = std::isfinite(per_foot);
  report.SetText(c.price_per_sq_ft, FitOrAsterisks(fits ? text : "*******", kPricePerSqFtWidth));
  return true;
}

}  // namespace zeb
