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
// `texts`, and the record as read into `loaded` when given (the base of
// the next save's merge). Without a record (or without a file) those
// areas and the texts become empty, whatever `report` held there. Returns
// the status of the read: 0 found, 4 none, or the failure shown on row 24.
Status LoadMarketReport(ReportView report, MarketTexts& texts, MarketRecord* loaded = nullptr);

// Copies the record's module areas into `report` (its texts stay in it).
void CopyMarketRecord(const MarketRecord& record, ReportView report);

// The record `report` and `texts` make: the module areas and the texts.
MarketRecord MarketRecordOf(ConstReportView report, const MarketTexts& texts);

// The save of a station that loaded `loaded`: the record of `report` and
// `texts` merged with the stored one as WriteMarketRecord does (parts this
// station did not change come from the stored record, `keep_mine` decides
// where both changed one), dated today. On success `report`'s module
// areas and `texts` hold the merged record, as does `loaded` (the base of
// the next save). Returns 0 when the record manager took the write (or the
// deletion), else the status that refused it (the open, or the write after
// its repeats): the caller says so and keeps its data. `after_read` as
// WriteMergedStoreRecord.
Status SaveMarketReport(ReportView report, MarketTexts& texts, MarketRecord& loaded,
                        const KeepMinePart& keep_mine,
                        const std::function<void()>& after_read = {});

// The save of a station that writes the record whole, whatever is stored
// (the sample maker, a test's earlier run).
Status SaveMarketReport(ConstReportView report, const MarketTexts& texts);

}  // namespace zeb
