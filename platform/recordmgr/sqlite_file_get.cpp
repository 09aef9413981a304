// The reads: searches along a key, steps in physical order, Get Position and
// Get Direct. Currencies are values (an index entry, a record id), so they
// survive what other position blocks do to the file in between.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "platform/recordmgr/key_image.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/sqlite_file.h"
#include "platform/recordmgr/sqlite_file_statements.h"
#include "platform/recordmgr/sqlite_status.h"

namespace zeb {

namespace {

// Continuation numbers of the Step reads (key reads use key * 16 + query).
constexpr int kStepContinuation = 1 << 20;

// SQLite hands back a null pointer for a zero-length blob, so null becomes an empty string here.
// The bytes are copied, so `out` outlives the statement's reset.
void AssignBlob(sqlite3_stmt* s, int column, std::string& out) {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(s, column));
  out.assign(p == nullptr ? "" : p, p == nullptr ? 0 : size_t(sqlite3_column_bytes(s, column)));
}

// The view points into the statement's own memory: it is good only until that statement is stepped
// or reset. A zero-length blob gives an empty view.
std::string_view BlobText(sqlite3_stmt* s, int column) {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(s, column));
  return {p, p == nullptr ? 0 : size_t(sqlite3_column_bytes(s, column))};
}

std::span<const uint8_t> Blob(sqlite3_stmt* s, int column) {
  const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, column));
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

}  // namespace

// Checks come first, then the search or its continuation, then delivery, and only then does the
// currency move. A statement left null after the setup tells Sequential to go on with the walk or
// read-ahead it already has.
Status SqliteFile::Get(KeyQuery query, int key, bool key_only, std::span<uint8_t> key_buffer,
                       std::span<uint8_t> data, uint16_t& length) {
  if (Status s = currency_.BeforeGet(spec_, query, key, key_buffer.size()); s != kOk) return s;
  const KeyDef& def = spec_.keys[size_t(key)];
  // A batch holds back index entries of keys that allow duplicates, and a search would miss them.
  // Entries put in here also raise the connection's change count, so rows read ahead earlier are
  // not served.
  if (Status s = Settle(); s != kOk) return s;

  const bool sequential = query == KeyQuery::kNext || query == KeyQuery::kPrevious;
  // One number names both key and direction: key 2 gives 32 plus the query. Turning from Next to
  // Previous therefore starts a new search from the currency.
  const int continues = sequential ? key * 16 + int(query) : -1;
  if (!sequential) EndWalk();
  sqlite3_stmt* s = nullptr;
  if (!sequential || !Continues(continues)) {
    s = KeyStatement(key, int(query));
    if (s == nullptr) return kIoError;
    if (NeedsSearchKey(query)) {
      const std::string_view raw(reinterpret_cast<const char*>(key_buffer.data()), def.length);
      // Null values get no index entry, so an equal search for one is answered without looking.
      if (query == KeyQuery::kEqual && IsNullKey(def, raw)) return currency_.NotFound(query);
      const std::string image = KeyImage(spec_, def, raw);
      // SQLite must copy the bytes, because `image` is gone at the end of this block, before the
      // statement is stepped.
      sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_TRANSIENT);
    } else if (sequential) {
      // Copied as well: a walk keeps stepping this statement after the currency has moved on to
      // other images.
      sqlite3_bind_blob(s, 1, currency_.image().data(), int(currency_.image().size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(s, 2, currency_.seq());
    }
  }
  RowView row;
  int rc;
  if (sequential) {
    rc = Sequential(s, true, continues, row);
  } else {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) row = ViewOf(s, true);
  }
  // A single search is done with once its row is delivered.
  ResetOnExit reset(sequential ? nullptr : s);
  if (rc == SQLITE_DONE) return currency_.NotFound(query);
  if (rc != SQLITE_ROW) return SqliteStatus(rc, kFileInUse);

  const Status status = DeliverRecord(spec_, row.data, key, key_only, key_buffer, data, length);
  // A record too long for the caller's buffer still counts as read, and the currency moves to it.
  // Any other failure leaves the currency where it was.
  if (status != kOk && status != kDataBufferTooShort) return status;
  // The image may still be a view into the statement, so this has to come before the reset that
  // runs on return.
  currency_.Found(key, key_only, row.image, row.seq, row.id, row.version);
  return status;
}

// Works as Get does, but along record ids. No Settle is needed: a batch writes its record rows at
// once and keeps back only index entries.
Status SqliteFile::Step(StepQuery query, std::span<uint8_t> data, uint16_t& length) {
  const bool sequential = query == StepQuery::kNext || query == StepQuery::kPrevious;
  // Starting at 1048576 keeps these numbers apart from those of the key reads, so a Step never
  // goes on with a walk along a key.
  const int continues = sequential ? kStepContinuation + int(query) : -1;
  currency_.BeforeStep();
  if (!sequential) EndWalk();
  sqlite3_stmt* s = nullptr;
  if (!sequential || !Continues(continues)) {
    s = Statement(StepSlot(query));
    if (s == nullptr) return kIoError;
    if (sequential) sqlite3_bind_int64(s, 1, currency_.physical());
  }
  RowView row;
  int rc;
  if (sequential) {
    rc = Sequential(s, false, continues, row);
  } else {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) row = ViewOf(s, false);
  }
  ResetOnExit reset(sequential ? nullptr : s);
  if (rc == SQLITE_DONE) return currency_.StepEnded();
  if (rc != SQLITE_ROW) return SqliteStatus(rc, kFileInUse);
  const Status status = DeliverRecord(spec_, row.data, -1, false, {}, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  currency_.Stepped(row.id, row.version);
  return status;
}

// Key searches return image, seq, id, version, data; steps return only the last three. The id is
// thus column 2 or column 0, and version and data follow it.
SqliteFile::RowView SqliteFile::ViewOf(sqlite3_stmt* s, bool key_rows) {
  RowView row;
  const int first = key_rows ? 2 : 0;
  if (key_rows) {
    row.image = BlobText(s, 0);
    row.seq = sqlite3_column_int64(s, 1);
  }
  row.id = sqlite3_column_int64(s, first);
  row.version = sqlite3_column_int64(s, first + 1);
  row.data = BlobText(s, first + 2);
  return row;
}

// Three things must hold: the same read as last time, no row changed through this connection, and
// an equal stamp, which covers the other connections. The stamp is compared last because getting
// it can mean running a statement. After EndWalk the stored number is -1, which no sequential read
// uses.
bool SqliteFile::Continues(int continues) {
  const bool same = ahead_for_ == continues &&
                    sqlite3_total_changes64(db_) == ahead_changes_ && ChangeStamp() == ahead_stamp_;
  if (!same) EndWalk();
  return same;
}

// The statement is reset, not finalized, since `statements_` keeps it for the next search. Rows
// read ahead stay in memory for their buffers, but can no longer be served.
void SqliteFile::EndWalk() {
  if (walk_ != nullptr) sqlite3_reset(walk_);
  walk_ = nullptr;
  ahead_for_ = -1;
}

// A null `s` is allowed only after Continues said yes. That guarantees either an open walk or at
// least one row not yet served.
int SqliteFile::Sequential(sqlite3_stmt* s, bool key_rows, int continues, RowView& out) {
  if (s == nullptr) {  // going on
    if (walk_ == nullptr) {
      const Row& row = ahead_[ahead_used_++];
      out = {row.image, row.seq, row.id, row.version, row.data};
      // With three rows read ahead, the third call makes used equal to count and clears the
      // number. The fourth call then searches afresh from the currency instead of reading past the
      // end.
      if (ahead_used_ == ahead_count_) ahead_for_ = -1;
      return SQLITE_ROW;
    }
    const int rc = sqlite3_step(walk_);
    if (rc == SQLITE_ROW) {
      out = ViewOf(walk_, key_rows);
    } else {
      // The end of the key and an error both close the walk, so a later call searches again and
      // can see rows added since.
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
  ahead_stamp_ = stamp;
  ahead_changes_ = sqlite3_total_changes64(db_);
  ahead_for_ = continues;
  if (watch_.Watching()) {
    walk_ = s;
    out = ViewOf(s, key_rows);
    return SQLITE_ROW;
  }
  // Rows are assigned over the last batch's, reusing their buffers.
  ahead_used_ = ahead_count_ = 0;
  // The step runs once more after the last row that fits. That extra row is dropped, and the next
  // search finds it again because it starts from the last row delivered.
  for (; rc == SQLITE_ROW && ahead_count_ < size_t(kReadAhead); rc = sqlite3_step(s)) {
    if (ahead_count_ == ahead_.size()) ahead_.emplace_back();
    Row& row = ahead_[ahead_count_++];
    const RowView view = ViewOf(s, key_rows);
    row.image.assign(view.image);
    row.seq = view.seq;
    row.id = view.id;
    row.version = view.version;
    row.data.assign(view.data);
  }
  // Reset before any row is handed out, so that no read lock stays between calls.
  sqlite3_reset(s);
  // An error part way discards the rows already fetched; the caller gets the error, not a partial
  // run.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    ahead_for_ = -1;
    return rc;
  }
  // No walk is open at this point and at least one row is stored, so this call serves the first
  // stored row.
  return Sequential(nullptr, key_rows, continues, out);
}

// Stamps are only compared for equality. Outside WAL the number goes into the first eight bytes
// and the rest stay zero.
WalWatch::Stamp SqliteFile::ChangeStamp() {
  if (watch_.Watching()) return watch_.Now();
  WalWatch::Stamp stamp{};
  sqlite3_stmt* s = Statement(kDataVersionSlot);
  if (s == nullptr) return stamp;
  ResetOnExit reset(s);
  StoreU64(stamp.data(), sqlite3_step(s) == SQLITE_ROW ? uint64_t(sqlite3_column_int64(s, 0)) : 0);
  return stamp;
}

// Answers from the currency alone, without touching the database, so a walk in progress goes on
// undisturbed.
Status SqliteFile::GetPosition(std::span<uint8_t> data, uint16_t& length) {
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  if (std::min<size_t>(length, data.size()) < 4) return kDataBufferTooShort;
  StoreU32(data.data(), uint32_t(currency_.current()));
  length = 4;
  return kOk;
}

Status SqliteFile::GetDirect(int key, std::span<uint8_t> key_buffer, std::span<uint8_t> data,
                             uint16_t& length) {
  EndWalk();  // the key path starts afresh from this record
  if (std::min<size_t>(length, data.size()) < 4) return kDataBufferTooShort;
  if (key < 0 || size_t(key) >= spec_.keys.size()) return kInvalidKeyNumber;
  const KeyDef& def = spec_.keys[key];
  if (key_buffer.size() < size_t(def.length)) return kKeyBufferTooShort;
  // The caller passes the position in the same buffer that receives the record, so it is taken out
  // before delivery overwrites it.
  const uint32_t position = LoadU32(data.data());
  if (position == 0) return kInvalidRecordAddress;
  if (Status s = Settle(); s != kOk) return s;

  sqlite3_stmt* s = Statement(kRecordByIdSlot);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  sqlite3_bind_int64(s, 1, position);
  const int rc = sqlite3_step(s);
  // Ids are never reused, so the position of a deleted record ends here and cannot lead to a
  // different record.
  if (rc == SQLITE_DONE) return kInvalidRecordAddress;
  if (rc != SQLITE_ROW) return SqliteStatus(rc, kFileInUse);
  Row row;
  row.id = sqlite3_column_int64(s, 0);
  row.version = sqlite3_column_int64(s, 1);
  const std::span<const uint8_t> seqs = Blob(s, 2);
  AssignBlob(s, 3, row.data);
  // Eight bytes per key, so three keys need 24. Checked before the sequence and the key value are
  // cut out of these blobs below.
  if (seqs.size() != spec_.keys.size() * 8 || row.data.size() < spec_.record_length)
    return kIoError;
  const std::string raw = RawKey(def, Blob(s, 3));
  const int64_t seq = int64_t(LoadU64(&seqs[size_t(key) * 8]));
  Status status = DeliverRecord(spec_, row.data, key, false, key_buffer, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  // The key currency is built from the record itself, without an index search. A failure here
  // outranks a short data buffer in the answer.
  const Status direct = currency_.Direct(key, row.id, row.version, KeyImage(spec_, def, raw), seq);
  return direct != kOk ? direct : status;
}

}  // namespace zeb
