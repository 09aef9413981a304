// The MARKET ANALYSIS addendum, printed from the analysis screen through
// its own printer setup ("MKTANAL"): with laser mode a PCL page with the
// heading block of the other addenda, the rates, market conditions and
// reconciliation tables, and the two charts as raster graphics; without
// it the tables as plain text.
#pragma once

#include <string>
#include <string_view>

#include "laser/heading_fields.h"
#include "market/analysis/market_analysis.h"
#include "market/market_session.h"

namespace zeb {

inline constexpr std::string_view kAnalysisPrinterSetup = "MKTANAL";

// The lines of the three tables as the page prints them.
std::vector<std::string> AddendumTableLines(const analysis::Analysis& a,
                                            const std::vector<analysis::Sale>& sales);

// The page's bytes: PCL, and plain text (CR LF lines after `margin`, a
// form feed at the end).
std::string AnalysisAddendumPcl(const HeadingFields& heading, const analysis::Analysis& a,
                                const analysis::AnalysisInput& input);
std::string AnalysisAddendumText(const HeadingFields& heading, const analysis::Analysis& a,
                                 const std::vector<analysis::Sale>& sales, std::string_view margin);

// The heading of the page: the forms program's merge.dat where there is
// one, else the report's file number and subject address.
HeadingFields AddendumHeading(ConstReportView report);

// Asks to begin (or to modify the printer setup) and prints; the caller
// says how the job went (ShowPrintOutcome) once its screen is back.
void PrintAnalysisAddendum(const MarketSession& session, const analysis::Analysis& a,
                           const analysis::AnalysisInput& input);

}  // namespace zeb
