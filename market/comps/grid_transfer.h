// How a comp record and a column of the report's sales comparison grid
// correspond: posting a comp into comparable column n (1-3 = comparables
// 4-6), and reading the subject or a column back into a comp to store it.
#pragma once

#include "market/comps/comp_record.h"
#include "market/comps/report_comps.h"
#include "market/report/report_image.h"

namespace zeb::comps {

// Empties column n's page-1 fields and page-2 adjustments, then writes the
// comp's address, price, descriptions and page-2 figures into it, and its
// ID into the column's comparable-database ID. The column's changed flag is
// cleared (the comp file holds what it shows) and RecordChanged set.
void PostComp(const CompRecord& record, ReportView report, int n,
              ColumnFlags& column_changed);

// The subject (report fields and the grid's subject column) into `record`;
// with "rid2cid" in the current directory the ID becomes "S" + File No.
void ImportSubject(ConstReportView report, CompRecord& record);
// Grid column n (1-3) into `record`; fields the grid does not hold keep
// their values.
void ImportFromGrid(ConstReportView report, int n, CompRecord& record);
// ImportSubject for property 0, else ImportFromGrid.
void ImportFromReport(ConstReportView report, int property, CompRecord& record);

}  // namespace zeb::comps
