// The analysis in words and tables: the lines zebmarket prints, the plain
// addendum and the screen show, the support paragraph for the comments,
// and the JSON of every figure.
#pragma once

#include <string>
#include <vector>

#include "market/analysis/market_analysis.h"

namespace zeb::analysis {

// "$123,456", "-$1,200"; "-" for a figure that is not finite.
std::string Money(double value);
// Fixed with `decimals` and thousands commas ("1,234.50"); "-" when not finite.
std::string Figure(double value, int decimals);
// "+0.42%", "-1.10%".
std::string Percent(double value);
// MM/DD/YYYY of a Julian day, "" for 0.
std::string DayText(int32_t day);

// A sale's label in lists: "ID 123 1183 Hawthorne Ct".
std::string SaleLabel(const Sale& sale);

// Each table is a title line and its rows, at most 78 characters wide.
std::vector<std::string> CoefficientTable(const Analysis& a);
std::vector<std::string> FitLines(const Analysis& a, const std::vector<Sale>& sales);
std::vector<std::string> ConditionsTable(const Analysis& a);
std::vector<std::string> QuarterTable(const Analysis& a);
std::vector<std::string> ReconciliationLines(const Analysis& a);

// Every table of the analysis, one after the other with a blank line
// between, as zebmarket prints them and the plain addendum page holds them.
std::vector<std::string> AllTables(const Analysis& a, const std::vector<Sale>& sales);

// A rate the appraiser put into the grid.
struct TakenRate {
  int variable;
  double value;
};

struct SupportContext {
  std::string where;  // the neighborhoods, or "the comp file"
  std::vector<TakenRate> taken;
  bool time_taken = false;  // the time trend's % per month went into the time calculator
};

// The plain paragraph for the sales comparison comments: the sales and
// their dates, the method, each rate taken with its interval, the trend and
// the reconciliation. At most `limit` characters, cut at a sentence.
std::string SupportParagraph(const Analysis& a, const SupportContext& context, size_t limit);

// Every figure as one JSON object.
std::string AnalysisJson(const Analysis& a, const std::vector<Sale>& sales, int32_t effective_day);

}  // namespace zeb::analysis
