// The writes of the embedded engine: each is one write transaction (in a
// batch, part of the batch's), and a killed process leaves either all of a
// write or none.
#include <sqlite3.h>

#include <algorithm>

#include "platform/recordmgr/sqlite_status.h"
#include "platform/recordmgr/sqlite_store.h"
#include "platform/recordmgr/sqlite_store_statements.h"

namespace zeb {
namespace {

// Pending index entries waiting past this many bytes are put in.
constexpr size_t kPendingLimit = size_t(4) << 20;

}  // namespace

Status SqliteStore::Change(sqlite3_stmt* s) {
  wrote_ = true;
  return RunStatement(s, kRecordInUse);
}

Status SqliteStore::Holds(int key, std::string_view image, bool& held) {
  sqlite3_stmt* s = KeyStatement(key, kHoldsQuery);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return SqliteStatus(rc, kRecordInUse);
  held = rc == SQLITE_ROW;
  return kOk;
}

Status SqliteStore::AddEntry(int key, std::string_view image, int64_t seq, int64_t id) {
  if (CountsLater(key)) {
    Pending& p = pending_[size_t(key)];
    p.entries.push_back({uint32_t(p.images.size()), uint32_t(image.size()), seq, id});
    p.images += image;
    pending_bytes_ += image.size() + sizeof(Pending::Entry);
    return kOk;
  }
  sqlite3_stmt* s = KeyStatement(key, kAddEntryQuery);
  if (s == nullptr) return kIoError;
  sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_STATIC);
  sqlite3_bind_int64(s, 2, seq);
  sqlite3_bind_int64(s, 3, id);
  return Change(s);
}

Status SqliteStore::DropEntry(int key, std::string_view image, int64_t seq) {
  sqlite3_stmt* s = KeyStatement(key, kRemoveEntryQuery);
  if (s == nullptr) return kIoError;
  sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_STATIC);
  sqlite3_bind_int64(s, 2, seq);
  return Change(s);
}

Status SqliteStore::InsertRecord(FileCounters&, std::span<const uint8_t> seqs,
                                 std::span<const uint8_t> record, int64_t& id) {
  sqlite3_stmt* s = Statement(kInsertRecordSlot);
  if (s == nullptr) return kIoError;
  sqlite3_bind_blob(s, 1, seqs.data(), int(seqs.size()), SQLITE_STATIC);
  sqlite3_bind_blob(s, 2, record.data(), int(record.size()), SQLITE_STATIC);
  if (Status st = Change(s); st != kOk) return st;
  id = sqlite3_last_insert_rowid(db_);
  return kOk;
}

Status SqliteStore::UpdateRecord(int64_t id, std::span<const uint8_t> seqs, std::span<const uint8_t> record) {
  sqlite3_stmt* s = Statement(kUpdateRecordSlot);
  if (s == nullptr) return kIoError;
  sqlite3_bind_int64(s, 1, id);
  sqlite3_bind_blob(s, 2, seqs.data(), int(seqs.size()), SQLITE_STATIC);
  sqlite3_bind_blob(s, 3, record.data(), int(record.size()), SQLITE_STATIC);
  return Change(s);
}

Status SqliteStore::DeleteRecord(int64_t id) {
  sqlite3_stmt* s = Statement(kDeleteRecordSlot);
  if (s == nullptr) return kIoError;
  sqlite3_bind_int64(s, 1, id);
  return Change(s);
}

// In a batch a write joins the batch's transaction with no savepoint: it
// checks everything before it changes anything, so a refused write has
// nothing to undo, and one that fails part way loses the batch, as a crash
// would. Its counters are a copy of the batch's until it succeeds.
Status SqliteStore::BeginWrite(WriteKind kind, FileCounters& counters) {
  EndWalk();
  if (batch_) {
    if (batch_failure_ != kOk) return batch_failure_;
    // An update or delete reads the keys; an insert's entries may wait.
    if (kind != WriteKind::kInsert)
      if (Status s = Settle(); s != kOk) return s;
    counters = batch_counters_;
  } else {
    if (Status s = RunStatement(Statement(kBeginSlot), kRecordInUse); s != kOk) return s;
    if (Status s = ReadStoredCounters(counters); s != kOk) {
      Rollback();
      return s;
    }
    read_counters_ = counters;
  }
  writing_ = true;
  wrote_ = false;
  inserting_ = batch_ && kind == WriteKind::kInsert;
  return kOk;
}

Status SqliteStore::EndWrite(Status status, const FileCounters& counters) {
  writing_ = inserting_ = false;
  if (batch_) {
    if (status == kOk) {
      batch_counters_ = counters;
      return pending_bytes_ > kPendingLimit ? Settle() : kOk;
    }
    if (wrote_ || sqlite3_get_autocommit(db_)) AbandonBatch(status);
    return status;
  }
  if (status == kOk && counters != read_counters_) status = WriteCounters(counters);
  if (status == kOk) status = RunStatement(Statement(kCommitSlot), kRecordInUse);
  if (status != kOk) Rollback();
  return status;
}

void SqliteStore::Rollback() {
  if (sqlite3_get_autocommit(db_)) {  // SQLite already rolled back, a batch too
    if (batch_ && batch_failure_ == kOk) AbandonBatch(kIoError);
    return;
  }
  RunStatement(Statement(kRollbackSlot), kRecordInUse);
}

Status SqliteStore::Settle() {
  if (!batch_ || pending_bytes_ == 0) return kOk;
  for (size_t k = 0; k < pending_.size(); ++k) {
    Pending& p = pending_[k];
    const auto image = [&p](const Pending::Entry& e) {
      return std::string_view(p.images).substr(e.at, e.size);
    };
    std::sort(p.entries.begin(), p.entries.end(), [&](const Pending::Entry& a, const Pending::Entry& b) {
      const int order = image(a).compare(image(b));
      return order != 0 ? order < 0 : a.seq < b.seq;
    });
    std::string_view last;
    for (size_t i = 0; i < p.entries.size(); ++i) {
      const std::string_view value = image(p.entries[i]);
      // A value the index did not hold before is one more distinct value.
      if (i == 0 || value != last) {
        bool held = false;
        if (Status s = Holds(int(k), value, held); s != kOk) return AbandonBatch(s);
        if (!held) CountValue(batch_counters_.distinct, int(k), +1);
        last = value;
      }
      const Pending::Entry& e = p.entries[i];
      if (Status s = AddEntry(int(k), value, e.seq, e.id); s != kOk) return AbandonBatch(s);
    }
    p.images.clear();
    p.entries.clear();
  }
  pending_bytes_ = 0;
  return kOk;
}

Status SqliteStore::AbandonBatch(Status status) {
  if (!sqlite3_get_autocommit(db_)) RunStatement(Statement(kRollbackSlot), kRecordInUse);
  for (Pending& p : pending_) {
    p.images.clear();
    p.entries.clear();
  }
  pending_bytes_ = 0;
  batch_failure_ = status;
  return status;
}

}  // namespace zeb
