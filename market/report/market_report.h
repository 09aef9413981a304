// Loading and saving the market-data module's own part of a report: the
// grid columns of comparables 4-6 (both pages), their comparable-database
// IDs and extra adjustments, which live in the module's copy of the report
// image, and its two texts, between that copy and ADDM.DAT.
#pragma once

#include "market/report/market_record.h"
#include "market/report/report_image.h"

namespace zeb {

// Opens ADDM.DAT (creating it when missing), reads the report's record
// (the key from the report's file number) and closes the file; copies its
// grid columns, IDs and extra adjustments into `report` and its texts into
// `texts`. Without a record (or without a file) those areas and the texts
// become empty, whatever `report` held there. Returns the status of the
// read: 0 found, 4 none, or the failure shown on row 24.
Status LoadMarketReport(ReportView report, MarketTexts& texts);

// Builds the record from `report` and `texts` and stores it as
// WriteMarketRecord decides, dated today. Returns 0 when the record manager
// took the write (or the deletion), else the status that refused it (the
// open, or the write after its repeats): the caller says so and keeps
// its data. `after_lookup` as WriteStoreRecord.
Status SaveMarketReport(ConstReportView report, const MarketTexts& texts,
                        const std::function<void()>& after_lookup = {});

}  // namespace zeb
