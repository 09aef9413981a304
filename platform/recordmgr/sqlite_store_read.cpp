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

// The columns of a search's rows: key reads give image, seq, id, version,
// data; steps id, version, data.
struct Columns {
  int image, seq, id, version, data;
};
constexpr Columns kKeyColumns{0, 1, 2, 3, 4}, kStepColumns{-1, -1, 0, 1, 2};

const Columns& ColumnsOf(int key) { return key < 0 ? kStepColumns : kKeyColumns; }

// The entry (key reads), id and version of the row `s` is on.
void FactsOf(sqlite3_stmt* s, const Columns& c, StoredRow& row) {
  if (c.image >= 0) {
    row.image = BlobText(s, c.image);
    row.seq = sqlite3_column_int64(s, c.seq);
  }
  row.id = sqlite3_column_int64(s, c.id);
  row.version = sqlite3_column_int64(s, c.version);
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
    // A ticket: the place to go on from is the row EndWalk kept.
    if (search.ticket != 0 && search.ticket != facts_ticket_) return kIoError;
    const bool kept = search.ticket != 0;
    if (search.step) {
      if (search.sequential) sqlite3_bind_int64(s, 1, kept ? facts_.id : search.id);
    } else if (search.sequential) {
      const std::string_view image = kept ? std::string_view(facts_.image) : search.image;
      sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(s, 2, kept ? facts_.seq : search.seq);
    } else if (NeedsSearchKey(KeyQuery(search.query))) {
      sqlite3_bind_blob(s, 1, search.image.data(), int(search.image.size()), SQLITE_TRANSIENT);
    }
  }
  const int rc = Sequential(s, search, row);
  if (rc == SQLITE_DONE) return kEndOfFile;
  return rc == SQLITE_ROW ? kOk : SqliteStatus(rc, kFileInUse);
}

bool SqliteStore::Continues(int walk) {
  // This connection's own commits move the log's header too; in a batch
  // nothing is committed, so its changes are counted.
  const bool same =
      walk_ == walk &&
      (watch_.Watching()
           ? watch_.Still(walk_stamp_) && (!batch_ || sqlite3_total_changes64(db_) == walk_changes_)
           : sqlite3_total_changes64(db_) == walk_changes_ && ChangeStamp() == walk_stamp_);
  if (!same) EndWalk();
  return same;
}

void SqliteStore::EndWalk() {
  if (open_ != nullptr) {
    if (open_ticket_ != 0 && facts_ticket_ != open_ticket_) KeepFacts(open_, open_ticket_);
    sqlite3_reset(open_);
  }
  if (pinned_) sqlite3_reset(Statement(kPinSlot));
  pinned_ = false;
  open_ = nullptr;
  open_ticket_ = 0;
  walk_ = -1;
}

void SqliteStore::KeepFacts(sqlite3_stmt* s, uint64_t ticket) {
  StoredRow facts;
  FactsOf(s, ColumnsOf(open_key_), facts);
  facts_.Hold(facts);
  facts_ticket_ = ticket;
}

// The walk went past its last row, the row of `ticket`: in the walk's
// snapshot, which the pin still holds, that is the last row in the walk's
// direction of the whole file (or key).
void SqliteStore::KeepLast(uint64_t ticket) {
  sqlite3_stmt* s = open_key_ < 0 ? Statement(open_forward_ ? kStepLastSlot : kStepFirstSlot)
                                  : KeyStatement(open_key_, int(open_forward_ ? KeyQuery::kLast : KeyQuery::kFirst));
  if (s == nullptr) return;
  ResetOnExit reset(s);
  if (sqlite3_step(s) == SQLITE_ROW) KeepFacts(s, ticket);
}

Status SqliteStore::RowFacts(uint64_t ticket, StoredRow& row) {
  if (open_ != nullptr && ticket == open_ticket_ && facts_ticket_ != ticket) KeepFacts(open_, ticket);
  if (ticket != facts_ticket_) return kIoError;  // the walk failed past the row
  const StoredRow facts = facts_.View();
  row.image = facts.image;
  row.seq = facts.seq;
  row.id = facts.id;
  row.version = facts.version;
  return kOk;
}

int SqliteStore::Sequential(sqlite3_stmt* s, const StoreSearch& search, StoredRow& out) {
  if (s == nullptr) {  // going on
    if (open_ == nullptr) {
      out = ahead_[ahead_used_++].View();
      if (ahead_used_ == ahead_count_) walk_ = -1;
      return SQLITE_ROW;
    }
    // Past the walk's last row the row before it must still be found.
    if (!pinned_) {
      sqlite3_stmt* pin = Statement(kPinSlot);
      pinned_ = pin != nullptr && sqlite3_step(pin) == SQLITE_ROW;
    }
    const uint64_t before = open_ticket_;
    open_ticket_ = 0;  // the step leaves the row
    const int rc = sqlite3_step(open_);
    if (rc == SQLITE_ROW) {
      HandOut(out);
      return rc;
    }
    if (rc == SQLITE_DONE && before != 0 && facts_ticket_ != before && pinned_) KeepLast(before);
    EndWalk();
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
    open_key_ = search.step ? -1 : search.key;
    open_forward_ = search.forward;
    HandOut(out);
    return SQLITE_ROW;
  }
  // Rows are assigned over the last batch's, reusing their buffers. A
  // single search reads its one row.
  const Columns& columns = search.step ? kStepColumns : kKeyColumns;
  const size_t count = search.sequential ? size_t(kReadAhead) : 1;
  ahead_used_ = ahead_count_ = 0;
  while (true) {
    if (ahead_count_ == ahead_.size()) ahead_.emplace_back();
    StoredRow view;
    FactsOf(s, columns, view);
    view.data = BlobText(s, columns.data);
    ahead_[ahead_count_++].Hold(view);
    if (ahead_count_ == count || (rc = sqlite3_step(s)) != SQLITE_ROW) break;
  }
  sqlite3_reset(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  walk_ = search.walk;
  return Sequential(nullptr, search, out);
}

// Only the record goes out at once; the rest is read when asked for, which
// most rows of a walk never are.
void SqliteStore::HandOut(StoredRow& out) {
  out.data = BlobText(open_, ColumnsOf(open_key_).data);
  open_ticket_ = out.ticket = ++tickets_;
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
  StoredRow view;
  view.id = sqlite3_column_int64(s, 0);
  view.version = sqlite3_column_int64(s, 1);
  view.seqs = BlobText(s, 2);
  view.data = BlobText(s, 3);
  record_.Hold(view);
  row = record_.View();
  return kOk;
}

}  // namespace zeb
