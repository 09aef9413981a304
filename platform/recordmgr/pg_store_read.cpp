// The reads on the database server: searches along a key and steps in
// physical order, the sequential ones fetching rows ahead in batches that
// grow, and records by id.
#include <algorithm>

#include "platform/recordmgr/currency.h"
#include "platform/recordmgr/pg_store.h"
#include "platform/recordmgr/pg_store_statements.h"

namespace zeb {
namespace {

size_t StepSlot(StepQuery q) {
  switch (q) {
    case StepQuery::kFirst: return kPgStepFirstSlot;
    case StepQuery::kLast: return kPgStepLastSlot;
    case StepQuery::kNext: return kPgStepNextSlot;
    case StepQuery::kPrevious: return kPgStepPreviousSlot;
  }
  return kPgStepNextSlot;
}

}  // namespace

Status PgStore::ReadOnce(const StoreSearch& search, StoredRow& out) {
  // Only a sequential read takes rows read ahead, and only its next fetch
  // may read many.
  const int walk = search.sequential ? search.walk : -1;
  const HeldRow* row = search.sequential ? TakeAhead(walk) : nullptr;
  if (row == nullptr) {
    PgResult r;
    if (search.step) {
      r = search.sequential ? Run(StepSlot(StepQuery(search.query)), {search.id, FetchSize(walk)})
                            : Run(StepSlot(StepQuery(search.query)), {});
    } else if (search.sequential) {
      r = KeyRun(search.key, search.query, {search.image, search.seq, FetchSize(walk)});
    } else if (NeedsSearchKey(KeyQuery(search.query))) {
      r = KeyRun(search.key, search.query, {search.image});
    } else {
      r = KeyRun(search.key, search.query, {});
    }
    if (Status s = ReadAhead(r.get(), !search.step, walk); s != kOk) return s;
    row = &ahead_[ahead_used_++];
  }
  out = row->View();
  return kOk;
}

Status PgStore::ReadAhead(const PGresult* r, bool key_rows, int walk) {
  ahead_used_ = ahead_count_ = 0;
  ahead_for_ = -1;
  if (!PgOk(r)) return PgStatus(r, *conn_, kFileInUse);
  const int rows = PQntuples(r);
  if (rows == 0) return kEndOfFile;
  if (ahead_.size() < size_t(rows)) ahead_.resize(size_t(rows));
  for (int i = 0; i < rows; ++i) {
    StoredRow view;
    if (key_rows) {
      view.image = PgBytes(r, i, 0);
      view.seq = PgInt64(r, i, 1);
      view.id = PgInt64(r, i, 2);
      view.version = PgInt64(r, i, 3);
      view.data = PgBytes(r, i, 4);
    } else {
      view.id = PgInt64(r, i, 0);
      view.version = PgInt64(r, i, 1);
      view.data = PgBytes(r, i, 3);
    }
    ahead_[size_t(i)].Hold(view);
  }
  ahead_count_ = size_t(rows);
  if (walk >= 0 && rows > 1) ahead_for_ = walk;
  return kOk;
}

// The rows read ahead are what one query saw: a walk meets what other
// stations commit from its next fetch on (a round trip a record to look
// for their commits would cost more than reading the record); this
// station's own writes end the read-ahead at once.
const HeldRow* PgStore::TakeAhead(int walk) {
  if (ahead_for_ != walk || ahead_used_ >= ahead_count_) return nullptr;
  return &ahead_[ahead_used_++];
}

int64_t PgStore::FetchSize(int walk) {
  // The walk goes on past its last fetch: a larger one; else it starts.
  fetch_ = fetched_for_ == walk && ahead_for_ == walk ? std::min(fetch_ * 4, kPgLastFetch) : kPgFirstFetch;
  fetched_for_ = walk;
  return fetch_;
}

Status PgStore::ReadRecordOnce(int64_t id, StoredRow& row) {
  ahead_for_ = -1;  // a key path starts afresh from this record
  record_ = Run(kPgRecordByIdSlot, {id});
  if (!PgOk(record_.get())) return PgStatus(record_.get(), *conn_, writing_ ? kRecordInUse : kFileInUse);
  if (PQntuples(record_.get()) == 0) return kEndOfFile;
  row = {};
  row.id = PgInt64(record_.get(), 0, 0);
  row.version = PgInt64(record_.get(), 0, 1);
  row.seqs = PgBytes(record_.get(), 0, 2);
  row.data = PgBytes(record_.get(), 0, 3);
  return kOk;
}

}  // namespace zeb
