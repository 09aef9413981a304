// The calls of a file on the database server as the record manager makes
// them: each runs once, and once more on a new session when it found its
// session lost before anything of it reached the server.
#include "platform/recordmgr/pg_store.h"

namespace zeb {

template <typename Op>
Status PgStore::Call(bool write, Op op) {
  // The statements of a write after its first belong to its transaction.
  if (writing_) return op();
  reopen_failure_.clear();
  conn_->ClearError();
  // Writes after a batch that the server cut off would be kept alone
  // while the batch's are gone: they answer its status until EndBatch.
  if (write && batch_failure_ != kOk) return batch_failure_;
  // A session dropped earlier (at the time limit, or lost by the last
  // call) is replaced before this call, outside a batch.
  if (conn_->Lost() && !batch_ && !Reopen()) return kRecordManagerInactive;
  const uint64_t answered = conn_->Answered();
  const bool in_batch = batch_;
  const Status s = op();
  if (s != kRecordManagerInactive || in_batch || conn_->TimedOut() || !conn_->Lost() ||
      conn_->Answered() != answered)
    return s;
  if (!Reopen()) return kRecordManagerInactive;
  return op();
}

Status PgStore::Read(const StoreSearch& search, StoredRow& row) {
  return Call(false, [&] { return ReadOnce(search, row); });
}

Status PgStore::ReadRecord(int64_t id, StoredRow& row) {
  return Call(false, [&] { return ReadRecordOnce(id, row); });
}

Status PgStore::ReadCounters(FileCounters& counters) {
  return Call(false, [&] { return ReadStoredCounters(counters, false); });
}

Status PgStore::BeginWrite(WriteKind, FileCounters& counters) {
  return Call(true, [&] { return BeginWriteOnce(counters); });
}

Status PgStore::BeginBatch() {
  return Call(true, [&] { return BeginBatchOnce(); });
}

bool PgStore::IntegrityOk() {
  bool ok = false;
  Call(false, [&] { return IntegrityOnce(ok); });
  return ok;
}

}  // namespace zeb
