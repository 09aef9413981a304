/*
 * Puts a finished analysis into words: tables of text lines, one paragraph with a length limit,
 * and a JSON document. All three read the same results and keep no state, sharing the small number
 * formatters at the top. A figure that is not finite prints as a dash in the text and as null in
 * the JSON. Results name sales by position, so the sales passed in must be the same list, in the
 * same order, that was analysed. Parts without a fit or without data carry a message or are
 * shortened instead of showing empty figures.
 */
#include "market/analysis/analysis_text.h"

#include <cmath>
#include <cstdio>

#include "kit/screen/dates.h"

namespace zeb::analysis {
namespace {

// The result is cut at 255 characters, so texts of unknown length are joined on outside it. The
// arguments go to a C variadic function: their types must match the format, and a std::string
// cannot be passed.
std::string Format(const char* format, auto... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

std::string Commas(std::string digits) {
  const size_t point = digits.find('.');
  const size_t end = point == std::string::npos ? digits.size() : point;
  const size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
  // Works from the right, so that an insertion does not move the places still to come.
  // "-1234567.89" becomes "-1234,567.89" and then "-1,234,567.89"; starting after the sign keeps
  // "-123" from becoming "-,123".
  for (size_t i = end; i > start + 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

// The unit's per-figure rate text: "$52.10/sq ft".
std::string Rate(double value, int variable) {
  // Living area rates are small enough for cents to matter; the others are whole dollars. The sign
  // goes before the dollar sign, so the figure itself is printed without one: -600 gives "-$600".
  const int decimals = variable == kLivingArea ? 2 : 0;
  return (value < 0 ? "-$" : "$") + Figure(std::fabs(value), decimals);
}

// A text longer than the width is kept whole and pushes the rest of its line to the right.
std::string Pad(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string Right(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string JsonNumber(double v) {
  // JSON has no way to write infinity or a non-number.
  if (!std::isfinite(v)) return "null";
  return Format("%.10g", v);
}

// Returns the text with its quotes. The cast to unsigned char matters where char is signed:
// without it, bytes from 0x80 up would be negative and be taken for control characters.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\', out += c;
    else if (static_cast<unsigned char>(c) < 0x20)
      out += Format("\\u%04x", unsigned(c));
    else
      out += c;
  }
  return out + "\"";
}

// A trend holds either its figures or the message saying why there is none, so a reader has to
// look at "fitted" first.
std::string JsonTrend(const TimeTrend& t) {
  if (!t.fitted)
    return "{\"fitted\":false,\"n\":" + std::to_string(t.n) +
           ",\"message\":" + JsonString(t.message) + "}";
  return "{\"fitted\":true,\"n\":" + std::to_string(t.n) +
         ",\"percent_per_month\":" + JsonNumber(t.percent_per_month) +
         ",\"low\":" + JsonNumber(t.low) + ",\"high\":" + JsonNumber(t.high) +
         ",\"word\":" + JsonString(TrendWord(t)) + "}";
}

}  // namespace

std::string Figure(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  // Commas go in after rounding, because rounding can add a digit: 999.6 without decimals gives
  // "1,000".
  return Commas(Format("%.*f", decimals, value));
}

std::string Money(double value) {
  if (!std::isfinite(value)) return "-";
  // std::round takes halves away from zero before printing: 1250.5 gives "$1,251".
  return (value < 0 ? "-$" : "$") + Figure(std::fabs(std::round(value)), 0);
}

std::string Percent(double value) {
  if (!std::isfinite(value)) return "-";
  // The value is already in percent, and the sign is always shown: 0.5 gives "+0.50%".
  return Format("%+.2f%%", value);
}

std::string DayText(int32_t day) {
  // A day of 0 or less stands for no date and gives an empty text.
  if (day <= 0) return "";
  const DateRecord d = JulianToDate(day);
  return Format("%02d/%02d/%04d", d.month, d.day, d.year);
}

std::string SaleLabel(const Sale& sale) {
  return "ID " + sale.id + (sale.address.empty() ? "" : " " + sale.address);
}

std::vector<std::string> CoefficientTable(const Analysis& a) {
  const PriceRegression& r = a.regression;
  std::vector<std::string> lines{"ADJUSTMENT RATES (regression of sale price)"};
  if (!r.fitted) {
    lines.push_back(r.message);
    return lines;
  }
  lines.push_back(
      "Variable      Unit          Rate  Std err  95% interval          Paired (pairs)");
  for (const Coefficient& c : r.coefficients) {
    // The intercept is no adjustment rate, so the table passes over it; the JSON keeps it.
    if (c.variable < 0) continue;
    const PairedRate* p = a.Paired(c.variable);
    const int decimals = c.variable == kLivingArea ? 2 : 0;
    std::string line = Pad(std::string(VariableName(c.variable)), 14) +
                       Pad(std::string(VariableUnit(c.variable)), 9) +
                       Right(Figure(c.estimate, decimals), 10) +
                       Right(Figure(c.std_error, decimals), 9) + "  " +
                       Pad(Figure(c.low, decimals) + " to " + Figure(c.high, decimals), 19);
    // Without paired sales the last column is left off, and the blanks that padded the interval
    // are then trimmed.
    if (p) line += Right(Figure(p->median, decimals), 9) + Format(" (%zu)", p->pairs);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Also of use without a fit: only the first line needs one, while dropped variables and sales left
// out are listed either way. The result can be empty.
std::vector<std::string> FitLines(const Analysis& a, const std::vector<Sale>& sales) {
  const PriceRegression& r = a.regression;
  std::vector<std::string> lines;
  if (r.fitted)
    lines.push_back(Format("n %zu   R-squared %.3f   adjusted R-squared %.3f   residual SE ", r.n,
                           r.r_squared, r.adjusted_r_squared) +
                    Money(r.residual_se));
  for (const DroppedVariable& d : r.dropped)
    lines.push_back("Dropped: " + std::string(VariableName(d.variable)) + ", " + d.reason + ".");
  if (!r.left_out.empty()) {
    lines.push_back(
        Format("Left out: %zu sale%s", r.left_out.size(), r.left_out.size() == 1 ? "" : "s"));
    // Names at most five sales and counts the rest: with seven left out, five are listed and the
    // next line says "and 2 more".
    for (size_t i = 0; i < r.left_out.size() && i < 5; ++i)
      lines.push_back("  " + SaleLabel(sales[r.left_out[i].sale]) + ": " + r.left_out[i].reason);
    if (r.left_out.size() > 5) lines.push_back(Format("  and %zu more", r.left_out.size() - 5));
  }
  // Shows the first five in the order the analysis holds them; the JSON lists them all.
  for (size_t i = 0; i < r.outliers.size() && i < 5; ++i) {
    const Outlier& o = r.outliers[i];
    lines.push_back("Stands out: " + SaleLabel(sales[o.sale]) + " " + Money(sales[o.sale].price) +
                    Format(", standardized residual %.1f, Cook's distance %.2f", o.std_residual,
                           o.cooks_distance));
  }
  if (a.excluded > 0)
    lines.push_back(
        Format("Left out by the appraiser: %zu sale%s", a.excluded, a.excluded == 1 ? "" : "s"));
  return lines;
}

std::vector<std::string> ConditionsTable(const Analysis& a) {
  std::vector<std::string> lines{
      "MARKET CONDITIONS", "Period        Sales  Per month  Median price  Median $/sq ft  Trend"};
  // A period without a median shows a dash in that column, so the line keeps its place in the
  // table.
  for (const Period& p : a.periods)
    lines.push_back(Pad(std::string(p.label), 12) + Right(std::to_string(p.count), 7) +
                    Right(Figure(p.absorption, 1), 11) +
                    Right(p.median_price ? Money(*p.median_price) : "-", 14) +
                    Right(p.median_per_foot ? Figure(*p.median_per_foot, 2) : "-", 16) + "  " +
                    std::string(TrendWord(p.trend)));
  const TimeTrend& t = a.trend;
  // The trend over all the sales, apart from the one-word trend of each period above it.
  if (t.fitted)
    lines.push_back("Time trend: " + Percent(t.percent_per_month) + " per month (" +
                    Percent(t.low) + " to " + Percent(t.high) + "), " + std::string(TrendWord(t)) +
                    Format(", %zu sales", t.n));
  else
    lines.push_back("Time trend: " + t.message);
  return lines;
}

std::vector<std::string> QuarterTable(const Analysis& a) {
  std::vector<std::string> lines{"MEDIAN PRICE PER SQ FT BY QUARTER"};
  for (const QuarterMedian& q : a.quarters)
    lines.push_back(Format("%04d Q%d  %5zu sales  ", q.year, q.quarter, q.count) +
                    Figure(q.median_per_foot, 2));
  if (a.quarters.empty()) lines.push_back("No sales with a price, living area and closed date.");
  return lines;
}

std::vector<std::string> ReconciliationLines(const Analysis& a) {
  const Reconciliation& r = a.reconciliation;
  std::vector<std::string> lines{"RECONCILIATION OF THE ADJUSTED SALES PRICES"};
  // With no comparables the remaining figures mean nothing, so the message takes their place.
  if (r.count == 0) {
    lines.push_back(r.message);
    return lines;
  }
  lines.push_back(Format("%zu comparables   range ", r.count) + Money(r.low) + " to " +
                  Money(r.high) + "   spread " + Money(r.spread) +
                  Format(" (%.1f%%)", r.spread_percent));
  lines.push_back("Mean " + Money(r.mean) + "   median " + Money(r.median) +
                  "   weighted by 1/gross adj. " + Money(r.weighted_mean));
  // The comparable's number is printed as stored, with nothing added, so it must already be the
  // number the reader knows.
  lines.push_back(Format("Least gross adjustment: comparable %d (%.1f%%)", r.least_adjusted,
                         r.least_gross_percent));
  return lines;
}

std::vector<std::string> AllTables(const Analysis& a, const std::vector<Sale>& sales) {
  std::vector<std::string> out;
  for (const auto& part : {CoefficientTable(a), FitLines(a, sales), ConditionsTable(a),
                           QuarterTable(a), ReconciliationLines(a)}) {
    // An empty part is skipped before the separator is added, so two blank lines never stand
    // between parts and none comes first.
    if (part.empty()) continue;
    if (!out.empty()) out.push_back("");
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// Builds whole sentences in a fixed order and then joins as many as fit. The order is therefore
// also the priority: what comes last is the first to go when the limit is short.
std::string SupportParagraph(const Analysis& a, const SupportContext& context, size_t limit) {
  std::vector<std::string> sentences;
  const PriceRegression& r = a.regression;
  // The counts are unsigned, so the excluded sales must be among those counted in a.sales. The
  // place and the dates are left out when not known.
  sentences.push_back(
      Format("The adjustments are supported by %zu closed sales", a.sales - a.excluded) +
      (context.where.empty() ? "" : " in " + context.where) +
      (a.first_day ? " from " + DayText(a.first_day) + " to " + DayText(a.last_day) : "") + ".");
  if (r.fitted) {
    sentences.push_back(
        Format("A multiple regression of sale price on living area, age, site, bedrooms, "
               "baths, garage stalls and months before the effective date (%zu sales, "
               "adjusted R-squared %.2f) gives the rates used.",
               r.n, r.adjusted_r_squared));
  }
  for (const TakenRate& t : context.taken) {
    const Coefficient* c = r.Find(t.variable);
    // The unit's first character is dropped because Rate has already written the dollar sign. The
    // unit must not be empty, or substr throws.
    std::string s = std::string(VariableName(t.variable)) + ": " + Rate(t.value, t.variable) +
                    std::string(VariableUnit(t.variable)).substr(1);
    // A rate can be taken without a regression coefficient or paired sales behind it; each
    // supporting clause appears only when its source exists.
    if (c)
      s += " (95% interval " + Rate(c->low, t.variable) + " to " + Rate(c->high, t.variable) + ")";
    if (const PairedRate* p = a.Paired(t.variable))
      s += Format("; paired sales (%zu) give ", p->pairs) + Rate(p->median, t.variable);
    sentences.push_back(s + ".");
  }
  if (a.trend.fitted) {
    sentences.push_back("Price per square foot changed " + Percent(a.trend.percent_per_month) +
                        " per month (95% interval " + Percent(a.trend.low) + " to " +
                        Percent(a.trend.high) + "): the market is " +
                        std::string(TrendWord(a.trend)) +
                        (context.time_taken ? "; the time adjustments use this rate." : "."));
  }
  // Left out altogether when there are no comparables, where the table would show a message.
  const Reconciliation& rec = a.reconciliation;
  if (rec.count > 0)
    sentences.push_back(
        Format("The %zu adjusted sales prices range from ", rec.count) + Money(rec.low) + " to " +
        Money(rec.high) + " (median " + Money(rec.median) +
        ", weighted by the inverse of the gross adjustment " + Money(rec.weighted_mean) +
        Format("); comparable %d needed the least adjustment.", rec.least_adjusted));
  std::string out;
  for (const std::string& s : sentences) {
    const std::string next = out.empty() ? s : out + " " + s;
    // The limit counts the joining blank, and the first sentence that does not fit ends the
    // paragraph even if a later one would. Sentences of 90, 100 and 60 characters under a limit of
    // 200 give the first two, 191 characters. If the first is too long, the result is empty.
    if (next.size() > limit) break;
    out = next;
  }
  return out;
}

// Writes the JSON by hand in one pass, so every opening brace or bracket must be matched by a
// later piece. Texts go through JsonString for their quotes and escapes, and computed figures
// through JsonNumber.
std::string AnalysisJson(const Analysis& a, const std::vector<Sale>& sales, int32_t effective_day) {
  const PriceRegression& r = a.regression;
  std::string j = "{\"effective_date\":" + JsonString(DayText(effective_day)) +
                  ",\"sales\":" + std::to_string(a.sales) +
                  ",\"excluded\":" + std::to_string(a.excluded) +
                  ",\"first_closed\":" + JsonString(DayText(a.first_day)) +
                  ",\"last_closed\":" + JsonString(DayText(a.last_day));
  // Opens the regression object, which stays open through the coefficients, dropped variables,
  // left-out sales and outliers.
  j += ",\"regression\":{\"fitted\":" + std::string(r.fitted ? "true" : "false");
  if (!r.fitted) j += ",\"message\":" + JsonString(r.message);
  j += ",\"n\":" + std::to_string(r.n);
  if (r.fitted) {
    j += ",\"r_squared\":" + JsonNumber(r.r_squared) +
         ",\"adjusted_r_squared\":" + JsonNumber(r.adjusted_r_squared) +
         ",\"residual_se\":" + JsonNumber(r.residual_se) + ",\"df\":" + std::to_string(r.df);
  }
  j += ",\"coefficients\":[";
  for (size_t i = 0; i < r.coefficients.size(); ++i) {
    const Coefficient& c = r.coefficients[i];
    // The comma goes before every element but the first, so an empty list comes out as "[]". The
    // other lists do the same.
    j += std::string(i ? "," : "") + "{\"variable\":" + JsonString(VariableKey(c.variable)) +
         ",\"unit\":" + JsonString(VariableUnit(c.variable)) +
         ",\"estimate\":" + JsonNumber(c.estimate) + ",\"std_error\":" + JsonNumber(c.std_error) +
         ",\"low\":" + JsonNumber(c.low) + ",\"high\":" + JsonNumber(c.high) + "}";
  }
  j += "],\"dropped\":[";
  for (size_t i = 0; i < r.dropped.size(); ++i)
    j += std::string(i ? "," : "") +
         "{\"variable\":" + JsonString(VariableKey(r.dropped[i].variable)) +
         ",\"reason\":" + JsonString(r.dropped[i].reason) + "}";
  j += "],\"left_out\":[";
  for (size_t i = 0; i < r.left_out.size(); ++i)
    j += std::string(i ? "," : "") + "{\"id\":" + JsonString(sales[r.left_out[i].sale].id) +
         ",\"reason\":" + JsonString(r.left_out[i].reason) + "}";
  j += "],\"outliers\":[";
  for (size_t i = 0; i < r.outliers.size(); ++i)
    j += std::string(i ? "," : "") + "{\"id\":" + JsonString(sales[r.outliers[i].sale].id) +
         ",\"std_residual\":" + JsonNumber(r.outliers[i].std_residual) +
         ",\"cooks_distance\":" + JsonNumber(r.outliers[i].cooks_distance) + "}";
  // Closes the outlier list and the regression object; paired_sales is back at the top level.
  j += "]},\"paired_sales\":[";
  for (size_t i = 0; i < a.paired.size(); ++i)
    j += std::string(i ? "," : "") +
         "{\"variable\":" + JsonString(VariableKey(a.paired[i].variable)) +
         ",\"pairs\":" + std::to_string(a.paired[i].pairs) +
         ",\"median\":" + JsonNumber(a.paired[i].median) + "}";
  j += "],\"time_trend\":" + JsonTrend(a.trend) + ",\"quarters\":[";
  for (size_t i = 0; i < a.quarters.size(); ++i)
    j += std::string(i ? "," : "") +
         Format("{\"year\":%d,\"quarter\":%d,\"sales\":%zu,\"median_per_sq_ft\":",
                a.quarters[i].year, a.quarters[i].quarter, a.quarters[i].count) +
         JsonNumber(a.quarters[i].median_per_foot) + "}";
  j += "],\"market_conditions\":[";
  for (size_t i = 0; i < a.periods.size(); ++i) {
    const Period& p = a.periods[i];
    // Medians that a period lacks become null, so every period has the same keys.
    j += std::string(i ? "," : "") + "{\"period\":" + JsonString(p.label) +
         ",\"sales\":" + std::to_string(p.count) +
         ",\"absorption_per_month\":" + JsonNumber(p.absorption) +
         ",\"median_price\":" + (p.median_price ? JsonNumber(*p.median_price) : "null") +
         ",\"median_per_sq_ft\":" + (p.median_per_foot ? JsonNumber(*p.median_per_foot) : "null") +
         ",\"trend\":" + JsonTrend(p.trend) + "}";
  }
  const Reconciliation& rec = a.reconciliation;
  j += "],\"reconciliation\":{\"count\":" + std::to_string(rec.count);
  // With no comparables, the object holds just the count of 0.
  if (rec.count > 0)
    j += ",\"low\":" + JsonNumber(rec.low) + ",\"high\":" + JsonNumber(rec.high) +
         ",\"mean\":" + JsonNumber(rec.mean) + ",\"median\":" + JsonNumber(rec.median) +
         ",\"weighted_mean\":" + JsonNumber(rec.weighted_mean) +
         ",\"spread\":" + JsonNumber(rec.spread) +
         ",\"least_adjusted\":" + std::to_string(rec.least_adjusted);
  // Closes the reconciliation and then the document, which ends with a newline.
  return j + "}}\n";
}

}  // namespace zeb::analysis
