// The reads of the embedded engine: searches along a key and steps in
// physical order, each a walk that later reads of the same kind go on
// with while the file does not change, and records by id.
#include <sqlite3.h>

#include "platform/recordmgr/currency.h"
#include "platform/recordmgr/key_image.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/sqlite_status.h"
#include "platform/recordmgr/sqlite_store.h"
#include "platform/recordmgr/sqlite_store_statements.h"

namespace zeb {
namespace {

std::string_view BlobText(sqlite3_stmt* s, int column) {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(s, column));
  return {p, p == nullptr ? 0 : size_t(sqlite3_column_bytes(s, column))};
}

// The step statements; `walk` the ones that read only id and record.
size_t StepSlot(StepQuery q, bool walk) {
  switch (q) {
    case StepQuery::kFirst: return walk ? kWalkFirstSlot : kStepFirstSlot;
    case StepQuery::kLast: return walk ? kWalkLastSlot : kStepLastSlot;
    case StepQuery::kNext: return walk ? kWalkNextSlot : kStepNextSlot;
    case StepQuery::kPrevious: return walk ? kWalkPreviousSlot : kStepPreviousSlot;
  }
  return kStepNextSlot;
}

}  // namespace

// A row of a search: key reads give image, seq, id, version, data; steps
// give id, version, data; walks id, data.
void SqliteStore::ViewOf(sqlite3_stmt* s, Rows rows, StoredRow& row) {
  switch (rows) {
    case Rows::kWalk:
      row.id = sqlite3_column_int64(s, 0);
      row.data = BlobText(s, 1);
      return;
    case Rows::kStep:
      row.id = sqlite3_column_int64(s, 0);
      row.version = sqlite3_column_int64(s, 1);
      row.data = BlobText(s, 2);
      return;
    case Rows::kKey:
      row.image = BlobText(s, 0);
      row.seq = sqlite3_column_int64(s, 1);
      row.id = sqlite3_column_int64(s, 2);
      row.version = sqlite3_column_int64(s, 3);
      row.data = BlobText(s, 4);
      return;
  }
}

Status SqliteStore::Read(const StoreSearch& search, StoredRow& row) {
  if (!search.step)
    if (Status s = Settle(); s != kOk) return s;
  sqlite3_stmt* s = nullptr;
  Rows rows = search.step ? Rows::kStep : Rows::kKey;
  if (!search.sequential || !Continues(search.walk)) {
    EndWalk();
    // On a WAL file the steps and the Get Next and Previous walk; a
    // search's row has everything, since it is most often the only one.
    const bool walk = watch_.Watching() && (search.step || search.sequential);
    if (search.step) {
      s = Statement(StepSlot(StepQuery(search.query), walk));
    } else if (walk) {
      s = KeyStatement(search.key, search.query == int(KeyQuery::kNext) ? kWalkNextQuery : kWalkPreviousQuery);
    } else {
      s = KeyStatement(search.key, search.query);
    }
    if (s == nullptr) return kIoError;
    if (walk) rows = Rows::kWalk;
    if (search.step) {
      if (search.sequential) sqlite3_bind_int64(s, 1, search.id);
    } else if (search.ticket != 0) {
      // EndWalk kept the entry of the walk's last row.
      if (facts_ticket_ != search.ticket) return kIoError;
      sqlite3_bind_blob(s, 1, facts_.image.data(), int(facts_.image.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(s, 2, facts_.seq);
    } else if (search.sequential || NeedsSearchKey(KeyQuery(search.query))) {
      sqlite3_bind_blob(s, 1, search.image.data(), int(search.image.size()), SQLITE_TRANSIENT);
      if (search.sequential) sqlite3_bind_int64(s, 2, search.seq);
    }
  }
  const int rc = Sequential(s, rows, search, row);
  if (rc == SQLITE_DONE) return kEndOfFile;
  return rc == SQLITE_ROW ? kOk : SqliteStatus(rc, kFileInUse);
}

bool SqliteStore::Continues(int walk) {
  const bool same =
      walk_ == walk && sqlite3_total_changes64(db_) == walk_changes_ && ChangeStamp() == walk_stamp_;
  if (!same) EndWalk();
  return same;
}

void SqliteStore::EndWalk() {
  if (open_ != nullptr) {
    if (open_ticket_ != 0 && facts_ticket_ != open_ticket_) KeepFacts();
    sqlite3_reset(open_);
  }
  open_ = nullptr;
  open_ticket_ = 0;
  walk_ = -1;
}

// Read inside the walk's own read transaction (its statement is still on
// the row), so the version is the one the row was read at.
Status SqliteStore::KeepFacts() {
  const int64_t id = sqlite3_column_int64(open_, 0);
  const std::string_view data = BlobText(open_, 1);
  sqlite3_stmt* s = Statement(kRecordByIdSlot);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  sqlite3_bind_int64(s, 1, id);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? kIoError : SqliteStatus(rc, kFileInUse);
  const std::string_view seqs = BlobText(s, 2);
  facts_.version = sqlite3_column_int64(s, 1);
  if (open_key_ >= 0) {
    const KeyDef& def = spec_.keys[size_t(open_key_)];
    if (seqs.size() != spec_.keys.size() * 8 || data.size() < spec_.record_length) return kIoError;
    facts_.image = KeyImage(spec_, def, RawKey(def, {reinterpret_cast<const uint8_t*>(data.data()), data.size()}));
    facts_.seq = int64_t(LoadU64(reinterpret_cast<const uint8_t*>(seqs.data()) + size_t(open_key_) * 8));
  }
  facts_ticket_ = open_ticket_;
  return kOk;
}

Status SqliteStore::RowFacts(uint64_t ticket, StoredRow& row) {
  if (open_ != nullptr && ticket == open_ticket_ && facts_ticket_ != ticket)
    if (Status s = KeepFacts(); s != kOk) return s;
  if (ticket != facts_ticket_) return kIoError;  // the walk failed past the row
  row.image = facts_.image;
  row.seq = facts_.seq;
  row.version = facts_.version;
  return kOk;
}

int SqliteStore::Sequential(sqlite3_stmt* s, Rows rows, const StoreSearch& search, StoredRow& out) {
  if (s == nullptr) {  // going on
    if (open_ == nullptr) {
      const Row& row = ahead_[ahead_used_++];
      out.image = row.image;
      out.seq = row.seq;
      out.id = row.id;
      out.version = row.version;
      out.data = row.data;
      if (ahead_used_ == ahead_count_) walk_ = -1;
      return SQLITE_ROW;
    }
    open_ticket_ = 0;  // the step leaves the row
    const int rc = sqlite3_step(open_);
    if (rc == SQLITE_ROW) {
      HandOut(open_rows_, search, out);
    } else {
      EndWalk();
    }
    return rc;
  }
  // Taken before the first row is read: a commit after it makes the walk stale.
  const WalWatch::Stamp stamp = ChangeStamp();
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(s);
    return rc;
  }
  walk_stamp_ = stamp;
  walk_changes_ = sqlite3_total_changes64(db_);
  if (watch_.Watching()) {
    // The statement stays open until the next call, which either goes on
    // with it or resets it.
    open_ = s;
    walk_ = search.walk;
    HandOut(rows, search, out);
    return SQLITE_ROW;
  }
  // Rows are assigned over the last batch's, reusing their buffers. A
  // single search reads its one row.
  const size_t count = search.sequential ? size_t(kReadAhead) : 1;
  ahead_used_ = ahead_count_ = 0;
  while (true) {
    if (ahead_count_ == ahead_.size()) ahead_.emplace_back();
    Row& row = ahead_[ahead_count_++];
    StoredRow view;
    ViewOf(s, rows, view);
    row.image.assign(view.image);
    row.seq = view.seq;
    row.id = view.id;
    row.version = view.version;
    row.data.assign(view.data);
    if (ahead_count_ == count || (rc = sqlite3_step(s)) != SQLITE_ROW) break;
  }
  sqlite3_reset(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  walk_ = search.walk;
  return Sequential(nullptr, rows, search, out);
}

void SqliteStore::HandOut(Rows rows, const StoreSearch& search, StoredRow& out) {
  ViewOf(open_, rows, out);
  open_rows_ = rows;
  if (rows != Rows::kWalk) return;
  open_ticket_ = out.ticket = ++tickets_;
  open_key_ = search.step ? -1 : search.key;
}

WalWatch::Stamp SqliteStore::ChangeStamp() {
  if (watch_.Watching()) return watch_.Now();
  WalWatch::Stamp stamp{};
  sqlite3_stmt* s = Statement(kDataVersionSlot);
  if (s == nullptr) return stamp;
  ResetOnExit reset(s);
  StoreU64(stamp.data(), sqlite3_step(s) == SQLITE_ROW ? uint64_t(sqlite3_column_int64(s, 0)) : 0);
  return stamp;
}

Status SqliteStore::ReadRecord(int64_t id, StoredRow& row) {
  EndWalk();
  if (!writing_)
    if (Status s = Settle(); s != kOk) return s;
  sqlite3_stmt* s = Statement(kRecordByIdSlot);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  sqlite3_bind_int64(s, 1, id);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return kEndOfFile;
  if (rc != SQLITE_ROW) return SqliteStatus(rc, writing_ ? kRecordInUse : kFileInUse);
  // Copied: the statement is reset before the caller reads the row.
  record_.id = sqlite3_column_int64(s, 0);
  record_.version = sqlite3_column_int64(s, 1);
  record_.seqs.assign(BlobText(s, 2));
  record_.data.assign(BlobText(s, 3));
  row = {};
  row.id = record_.id;
  row.version = record_.version;
  row.seqs = record_.seqs;
  row.data = record_.data;
  return kOk;
}

}  // namespace zeb
