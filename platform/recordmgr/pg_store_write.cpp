// The writes on the database server. Each is one transaction that locks
// the file's row first (the writers of a file take turns) and commits: a
// refused write, a killed program or a lost server leaves all of it or none.
#include <utility>

#include "platform/recordmgr/pg_store.h"
#include "platform/recordmgr/pg_store_statements.h"

namespace zeb {

Status PgStore::Holds(int key, std::string_view image, bool& held) {
  PgResult r = KeyRun(key, kPgHoldsQuery, {image});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kRecordInUse);
  held = PQntuples(r.get()) > 0;
  return kOk;
}

Status PgStore::AddEntry(int key, std::string_view image, int64_t seq, int64_t id) {
  PgResult r = KeyRun(key, kPgAddEntryQuery, {image, seq, id});
  return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

Status PgStore::DropEntry(int key, std::string_view image, int64_t seq) {
  PgResult r = KeyRun(key, kPgRemoveEntryQuery, {image, seq});
  return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

Status PgStore::InsertRecord(FileCounters& counters, std::span<const uint8_t> seqs,
                             std::span<const uint8_t> record, int64_t& id) {
  id = ++counters.last_id;
  PgResult r = Run(kPgInsertRecordSlot, {id, seqs, record});
  return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

Status PgStore::UpdateRecord(int64_t id, std::span<const uint8_t> seqs, std::span<const uint8_t> record) {
  PgResult r = Run(kPgUpdateRecordSlot, {id, seqs, record});
  return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

Status PgStore::DeleteRecord(int64_t id) {
  PgResult r = Run(kPgDeleteRecordSlot, {id});
  return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

// Inside a batch a write joins the batch's transaction without a savepoint
// of its own (thousands of them make every later statement of the
// transaction slower): a write checks everything before it changes
// anything, so a refused one has nothing to undo. A write the server fails
// ends the batch: its transaction is rolled back whole, and EndBatch
// answers that write's status. The file's row is read first: the version
// of a record read after it is the last committed.
Status PgStore::BeginWriteOnce(FileCounters& counters) {
  // Rows read ahead are not served after a write of this station (in a
  // batch the change counter moves only at its end).
  ahead_for_ = -1;
  if (!batch_) {
    PgResult r = conn_->Exec("BEGIN");
    if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kRecordInUse);
  }
  if (Status s = ReadStoredCounters(counters, true); s != kOk) {
    Rollback(s);
    return s;
  }
  writing_ = true;
  return kOk;
}

Status PgStore::EndWrite(Status status, const FileCounters& counters) {
  writing_ = false;
  // Written even when no key changed: the change counter must move.
  if (status == kOk) status = WriteCounters(counters);
  if (status == kOk && !batch_) {
    PgResult r = conn_->Exec("COMMIT");
    if (!PgOk(r.get())) status = PgStatus(r.get(), *conn_, kRecordInUse);
  }
  if (status != kOk) Rollback(status);
  return status;
}

void PgStore::Rollback(Status why) {
  if (batch_ && !conn_->InFailedTransaction()) return;  // a refused write
  if (!conn_->Lost()) conn_->Exec("ROLLBACK");
  if (batch_) batch_failure_ = why;
  batch_ = false;
  batch_counters_.reset();
}

Status PgStore::BeginBatchOnce() {
  if (batch_) return kOk;
  PgResult r = conn_->Exec("BEGIN");
  batch_ = PgOk(r.get());
  return batch_ ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

Status PgStore::EndBatch() {
  if (!batch_) return std::exchange(batch_failure_, kOk);
  std::optional<FileCounters> counters = std::move(batch_counters_);
  batch_counters_.reset();
  if (counters)
    if (Status s = WriteCounters(*counters); s != kOk) {
      Rollback(s);
      return std::exchange(batch_failure_, kOk);
    }
  batch_ = false;
  PgResult r = conn_->Exec("COMMIT");
  if (PgOk(r.get())) return kOk;
  const Status status = PgStatus(r.get(), *conn_, kRecordInUse);
  Rollback(status);
  return status;
}

// In a batch the file's row is read once and written at its end: each
// update of one row inside one transaction leaves a version that every
// later read of the row walks past.
Status PgStore::ReadStoredCounters(FileCounters& counters, bool lock) {
  if (batch_ && batch_counters_) {
    counters = *batch_counters_;
    return kOk;
  }
  PgResult r = Run(lock ? kPgLockCountersSlot : kPgReadCountersSlot, {name_});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, lock ? kRecordInUse : kFileInUse);
  if (PQntuples(r.get()) != 1) return kIoError;
  counters.records = PgInt64(r.get(), 0, 0);
  counters.seq = PgInt64(r.get(), 0, 1);
  counters.last_id = PgInt64(r.get(), 0, 2);
  const std::string_view counts = PgBytes(r.get(), 0, 3);
  counters.distinct.assign(counts.begin(), counts.end());
  if (counters.distinct.size() != spec_.keys.size() * 8) return kIoError;
  if (batch_ && lock) batch_counters_ = counters;
  return kOk;
}

Status PgStore::WriteCounters(const FileCounters& counters) {
  if (batch_ && batch_counters_) {
    batch_counters_ = counters;
    return kOk;
  }
  PgResult r = Run(kPgWriteCountersSlot, {name_, counters.records, counters.seq, counters.last_id,
                                          std::span<const uint8_t>(counters.distinct)});
  return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

}  // namespace zeb
