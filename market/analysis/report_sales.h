// Where the analysis takes its figures from: the comp file's records, the
// report's subject, and the adjusted prices of the grid's comparables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "market/analysis/reconciliation.h"
#include "market/analysis/sale.h"
#include "market/comps/comp_record.h"
#include "market/report/report_image.h"
#include "platform/recordmgr/codes.h"

namespace zeb::analysis {

// A comp as a sale: its price, closed date, living area and bedrooms as
// stored; baths, garage and age read from their texts (the age from the
// year built at `effective_year` when the text says nothing); the site
// from its acres, or from the site/view text when no acres are stored.
Sale SaleFromComp(const comps::CompRecord& comp, int effective_year);

// The report's subject: the grid's subject column, the site from the lot
// size text (or the site/view cell).
Subject SubjectFromReport(ConstReportView report);

// The report's appraisal date as a Julian day, 0 when it has none.
int32_t EffectiveDay(ConstReportView report);

// The three grid columns of `report` as comparables `first`, first + 1,
// first + 2: the sales price, the adjusted sales price and the sum of the
// sizes of the 24 adjustments.
std::vector<GridComparable> GridComparables(ConstReportView report, int first);

}  // namespace zeb::analysis

namespace zeb::analysis {

// Comparables 4-6 as ZEBMKT2 keeps them for `report` in the market report
// record of the ADDM.DAT at `host_path` (read-only): its grid areas copied
// into `grid` (a copy of the report). Returns the record manager's status,
// kKeyNotFound (4) when the report has no record.
Status ReadStoredGrid(const std::string& host_path, ConstReportView report, ReportBuffer& grid);

}  // namespace zeb::analysis
