// The reads of the embedded engine: searches along a key and steps in
// physical order, each a walk that later reads of the same kind go on
// with while the file does not change, and records by id.
#include <sqlite3.h>

#include "platform/recordmgr/currency.h"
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

size_t StepSlot(StepQuery q) {
  switch (q) {
    case StepQuery::kFirst: return kStepFirstSlot;
    case StepQuery::kLast: return kStepLastSlot;
    case StepQuery::kNext: return kStepNextSlot;
    case StepQuery::kPrevious: return kStepPreviousSlot;
  }
  return kStepNextSlot;
}

// A row of a search: key reads give image, seq, id, version, data; steps
// give id, version, data.
void ViewOf(sqlite3_stmt* s, bool key_rows, StoredRow& row) {
  int column = 0;
  if (key_rows) {
    row.image = BlobText(s, 0);
    row.seq = sqlite3_column_int64(s, 1);
    column = 2;
  }
  row.id = sqlite3_column_int64(s, column);
  row.version = sqlite3_column_int64(s, column + 1);
  row.data = BlobText(s, column + 2);
}

}  // namespace

Status SqliteStore::Read(const StoreSearch& search, StoredRow& row) {
  if (!search.step)
    if (Status s = Settle(); s != kOk) return s;
  sqlite3_stmt* s = nullptr;
  if (!search.sequential || !Continues(search.walk)) {
    EndWalk();
    s = search.step ? Statement(StepSlot(StepQuery(search.query))) : KeyStatement(search.key, search.query);
    if (s == nullptr) return kIoError;
    if (search.step) {
      if (search.sequential) sqlite3_bind_int64(s, 1, search.id);
    } else if (search.sequential || NeedsSearchKey(KeyQuery(search.query))) {
      sqlite3_bind_blob(s, 1, search.image.data(), int(search.image.size()), SQLITE_TRANSIENT);
      if (search.sequential) sqlite3_bind_int64(s, 2, search.seq);
    }
  }
  const int rc = Sequential(s, search, row);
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
  if (open_ != nullptr) sqlite3_reset(open_);
  open_ = nullptr;
  walk_ = -1;
}

int SqliteStore::Sequential(sqlite3_stmt* s, const StoreSearch& search, StoredRow& out) {
  const bool key_rows = !search.step;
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
    const int rc = sqlite3_step(open_);
    if (rc == SQLITE_ROW) {
      ViewOf(open_, key_rows, out);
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
    ViewOf(s, key_rows, out);
    return SQLITE_ROW;
  }
  // Rows are assigned over the last batch's, reusing their buffers. A
  // single search reads its one row.
  const size_t rows = search.sequential ? size_t(kReadAhead) : 1;
  ahead_used_ = ahead_count_ = 0;
  while (true) {
    if (ahead_count_ == ahead_.size()) ahead_.emplace_back();
    Row& row = ahead_[ahead_count_++];
    StoredRow view;
    ViewOf(s, key_rows, view);
    row.image.assign(view.image);
    row.seq = view.seq;
    row.id = view.id;
    row.version = view.version;
    row.data.assign(view.data);
    if (ahead_count_ == rows || (rc = sqlite3_step(s)) != SQLITE_ROW) break;
  }
  sqlite3_reset(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  walk_ = search.walk;
  return Sequential(nullptr, search, out);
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
