/*
 * Reads and writes the analysis record that ADDM.DAT holds under a report's file number. Loading
 * and saving share one keyed read, and each closes the file it opened. A save runs read, merge,
 * write on one open file, so the merge compares against the record as it stands just before the
 * write. The session's pending analysis is given up only after the write succeeds, so a failed
 * save can be tried again.
 */
#include "market/kept_analysis_store.h"

#include <algorithm>
#include <vector>

#include "kit/services/btrieve_file.h"
#include "market/report/file_number_key.h"
#include "market/report/market_file.h"
#include "market/report/store_record.h"

namespace zeb {
namespace {

using analysis::KeptAnalysis;

StoreKey KeyOf(ConstReportView report) {
  return MakeStoreKey(FileNumberKey(report), analysis::kAnalysisRecordType);
}

Status ReadKept(BtrieveFile& file, const StoreKey& key, std::optional<KeptAnalysis>& kept) {
  std::vector<uint8_t> record(KeptAnalysis::kSize);
  uint16_t length = 0;
  const Status status = ReadStoreRecord(file, key, record, length);
  // Emptied before the status is looked at, so a failed read never leaves an earlier analysis in
  // `kept`.
  kept.reset();
  if (status == kOk)
    kept = analysis::DecodeKeptAnalysis(std::span<const uint8_t>(record).first(length));
  return status;
}

}  // namespace

Status LoadKeptAnalysis(ConstReportView report, std::optional<KeptAnalysis>& kept) {
  kept.reset();
  BtrieveFile file;
  // A read needs no right to write; a keep opens the store to write.
  if (const Status open = OpenMarketFile(file, kOpenReadOnly); open != kOk) return open;
  const Status status = ReadKept(file, KeyOf(report), kept);
  CloseMarketFile(file);
  return status;
}

KeptAnalysis MergeKeptAnalysis(const AnalysisState& state,
                               const std::optional<KeptAnalysis>& now_stored) {
  KeptAnalysis merged = *state.pending;
  // With no record in the store, or one equal to what this station last read, there is nothing to
  // bring in and the pending analysis goes out unchanged.
  if (!now_stored || now_stored == state.stored) return merged;
  for (const analysis::KeptRate& rate : now_stored->rates) {
    const bool mine = std::find(state.taken_here.begin(), state.taken_here.end(), rate.what) !=
                      state.taken_here.end();
    const bool have = std::any_of(merged.rates.begin(), merged.rates.end(),
                                  [&](const analysis::KeptRate& r) { return r.what == rate.what; });
    if (!mine && !have) merged.Take(rate);
  }
  return merged;
}

Status SavePendingAnalysis(MarketSession& session) {
  AnalysisState& state = session.analysis;
  if (!state.pending) return kOk;
  BtrieveFile file;
  if (const Status open = OpenMarketFile(file); open != kOk) return open;
  const StoreKey key = KeyOf(session.Report());
  std::optional<KeptAnalysis> now_stored;
  Status status = ReadKept(file, key, now_stored);
  // A missing key is the first save for this report: `now_stored` is empty and the write inserts.
  // Another status ends the save with nothing written.
  if (status == kOk || status == kKeyNotFound) {
    const KeptAnalysis merged = MergeKeptAnalysis(state, now_stored);
    // The header's bytes are reserved first so that the encoded body lands behind them; the key is
    // then set in place.
    std::vector<uint8_t> record(kStoreHeaderSize);
    const std::vector<uint8_t> body = analysis::EncodeKeptAnalysis(merged);
    record.insert(record.end(), body.begin(), body.end());
    StoreHeader(record).SetKey(key);
    status = WriteStoreRecord(file, record, WhenStored::kUpdate, WhenMissing::kInsert).status;
    if (status == kOk) {
      // The merged record, not the pending one, is what the store now holds, so the next save must
      // compare against it.
      state.stored = merged;
      state.pending.reset();
      state.taken_here.clear();
    }
  }
  CloseMarketFile(file);
  return status;
}

}  // namespace zeb
