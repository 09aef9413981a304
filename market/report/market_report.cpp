// Between the module's copy of the report image and its ADDM.DAT record.
#include "market/report/market_report.h"

#include <algorithm>

#include "market/report/file_number_key.h"
#include "market/report/grid_fields.h"
#include "market/report/market_file.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

// The report areas the record holds, and where they lie in it.
struct Area {
  size_t report_offset, record_offset, size;
};
// Both copy directions run over this table, so a row added here is carried by loads and saves
// alike. The copies take these sizes as they stand, which is why the assertions below tie them to
// the report's offsets.
constexpr Area kAreas[] = {
    {report::kPage1ColumnsOffset, MarketRecord::kPage1, MarketRecord::kPage1Size},
    {report::kPage2ColumnsOffset, MarketRecord::kPage2, MarketRecord::kPage2Size},
    {report::kCompIdsOffset, MarketRecord::kCompIds, MarketRecord::kCompIdsSize},
    {report::kCompIdsOffset + MarketRecord::kCompIdsSize, MarketRecord::kExtraAdjustments,
     MarketRecord::kExtraAdjustmentsSize},
};
// Page 1's area runs up to page 2's subject column, one byte past its columns.
static_assert(report::kPage2SubjectOffset - report::kPage1ColumnsOffset == MarketRecord::kPage1Size);
static_assert(report::kPage2ColumnsEnd - report::kPage2ColumnsOffset == MarketRecord::kPage2Size);
// The last two rows split one unbroken report range, so their sizes together must reach exactly
// kCompIdsEnd.
static_assert(report::kCompIdsEnd - report::kCompIdsOffset ==
              MarketRecord::kCompIdsSize + MarketRecord::kExtraAdjustmentsSize);

}  // namespace

void CopyMarketRecord(const MarketRecord& record, ReportView report) {
  const auto out = report.MutableBytes();
  for (const Area& a : kAreas) {
    std::copy_n(record.Bytes().begin() + a.record_offset, a.size, out.begin() + a.report_offset);
  }
}

Status LoadMarketReport(ReportView report, MarketTexts& texts, MarketRecord* loaded) {
  MarketRecord record;
  BtrieveFile file;
  Status status = OpenMarketFile(file, kOpenReadOnly);  // a save opens it to write
  if (status == kOk) {
    status = ReadMarketRecord(file, FileNumberKey(report), record);
    CloseMarketFile(file);
  }
  // Runs whatever the status: otherwise the parent's comparables 1-3, which may stand in these
  // areas before the load, would pass for 4-6.
  CopyMarketRecord(record, report);
  texts = record.Texts();
  if (loaded) *loaded = record;
  return status;
}

MarketRecord MarketRecordOf(ConstReportView report, const MarketTexts& texts) {
  MarketRecord record;
  const auto in = report.Bytes();
  for (const Area& a : kAreas) {
    std::copy_n(in.begin() + a.report_offset, a.size, record.Bytes().begin() + a.record_offset);
  }
  record.SetTexts(texts);
  return record;
}

Status SaveMarketReport(ReportView report, MarketTexts& texts, MarketRecord& loaded,
                        const KeepMinePart& keep_mine, const std::function<void()>& after_read) {
  // Goes into the write as this station's record and comes out merged, which is why it is copied
  // back below.
  MarketRecord mine = MarketRecordOf(report, texts);
  BtrieveFile file;
  const Status open = OpenMarketFile(file);
  if (open != kOk) return open;
  const StoreWriteResult result =
      WriteMarketRecord(file, FileNumberKey(report), loaded, mine, keep_mine, after_read);
  CloseMarketFile(file);
  if (result.status != kOk) return result.status;
  // All three take the merged record together. Were `loaded` left at the old base, a price merged
  // in from another station would count as this station's own change at the next save.
  CopyMarketRecord(mine, report);
  texts = mine.Texts();
  loaded = mine;
  return kOk;
}

Status SaveMarketReport(ConstReportView report, const MarketTexts& texts) {
  MarketRecord record = MarketRecordOf(report, texts);
  BtrieveFile file;
  const Status open = OpenMarketFile(file);
  if (open != kOk) return open;
  // MarketRecordOf copies only areas and texts, so the key is set here; the merged save hands its
  // key to WriteMarketRecord.
  record.Header().SetKey(MakeStoreKey(FileNumberKey(report), kMarketRecordType));
  // Counts only when a record is already stored: an empty report deletes that one, but with none
  // stored kInsert still writes it.
  const WhenStored when_stored = record.HasContent() ? WhenStored::kUpdate : WhenStored::kDelete;
  const StoreWriteResult result =
      WriteStoreRecord(file, record.Bytes().first(record.WrittenLength()), when_stored,
                       WhenMissing::kInsert);
  CloseMarketFile(file);
  return result.status;
}

}  // namespace zeb
