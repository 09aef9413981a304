// The "Market Analysis" screen of ZEBMKT2, opened by F6 on the comparables
// list: the fitted adjustment rates, the market conditions, the quarterly
// medians as a bar chart and the reconciliation of comparables 1-6, with
// keys that put a rate into the grid's calculators, leave outliers out,
// store the support paragraph in the clipboard, analyse every match of
// the search, print the addendum and show the analysis kept with the
// report.
#pragma once

#include <string>

#include "market/comps/comp_file.h"
#include "market/comps/comp_list.h"
#include "market/comps/search_spec.h"
#include "market/market_session.h"

namespace zeb {

// Runs the screen on the sales of `list` until Esc. Returns whether a rate
// went into the grid.
bool RunMarketAnalysis(MarketSession& session, comps::CompFile& comp, const comps::CompList& list,
                       const comps::SearchSpec& spec, const std::string& comp_file_name);

// The key line (row 24).
inline constexpr std::string_view kAnalysisKeys =
    "F2-Take Rate F3-Outliers F4-Support F5-All Matches F7-Print F9-Kept   Esc-Return";

}  // namespace zeb
