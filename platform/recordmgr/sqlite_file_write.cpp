// Insert, Update and Delete. Each is one write transaction that checks
// everything before it changes anything, so a refused write leaves the file
// as it was, and a killed process leaves either all of a write or none.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "platform/recordmgr/key_image.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/sqlite_file.h"
#include "platform/recordmgr/sqlite_file_statements.h"
#include "platform/recordmgr/sqlite_status.h"
#include "platform/recordmgr/write_keys.h"

namespace zeb {
namespace {

// Resetting on every path leaves the statement ready for its next use and ends its reading of
// bytes bound without a copy. The result code is taken first, and a lock met here is reported as a
// record in use.
Status Done(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE ? kOk : SqliteStatus(rc, kRecordInUse);
}

// Pending index entries waiting past this many bytes are put in.
constexpr size_t kPendingLimit = size_t(4) << 20;

}  // namespace

// One matching entry is enough, whatever its sequence. `held` is set only when the answer is kOk.
Status SqliteFile::Holds(int key, std::string_view image, bool& held) {
  sqlite3_stmt* s = KeyStatement(key, kHoldsQuery);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return SqliteStatus(rc, kRecordInUse);
  held = rc == SQLITE_ROW;
  return kOk;
}

// The table's primary key is image and seq together, so it would accept the same value twice under
// different numbers. Uniqueness rests on a Holds check made before the entry is added. The image
// is bound without a copy, which is enough because the statement runs before this returns.
Status SqliteFile::AddEntry(int key, std::string_view image, int64_t seq, int64_t id) {
  sqlite3_stmt* s = KeyStatement(key, kAddEntryQuery);
  if (s == nullptr) return kIoError;
  sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_STATIC);
  sqlite3_bind_int64(s, 2, seq);
  sqlite3_bind_int64(s, 3, id);
  return Done(s);
}

// Image and seq together name exactly one entry, so the record id is not needed, even among many
// duplicates.
Status SqliteFile::DropEntry(int key, std::string_view image, int64_t seq) {
  sqlite3_stmt* s = KeyStatement(key, kRemoveEntryQuery);
  if (s == nullptr) return kIoError;
  sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_STATIC);
  sqlite3_bind_int64(s, 2, seq);
  return Done(s);
}

// Call this inside the write transaction, so that nothing can change between the version check and
// the write. If this block read version 3 and another station has since made it 4, the answer is
// kConflict and the newer data is not overwritten.
Status SqliteFile::ReadCurrent(std::vector<uint8_t>& data, std::vector<uint8_t>& seqs) {
  sqlite3_stmt* s = Statement(kRecordByIdSlot);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  sqlite3_bind_int64(s, 1, currency_.current());
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return kConflict;  // deleted by another station
  if (rc != SQLITE_ROW) return SqliteStatus(rc, kRecordInUse);
  if (sqlite3_column_int64(s, 1) != currency_.version()) return kConflict;
  const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, 2));
  seqs.assign(p, p + sqlite3_column_bytes(s, 2));
  p = static_cast<const uint8_t*>(sqlite3_column_blob(s, 3));
  data.assign(p, p + sqlite3_column_bytes(s, 3));
  // The callers cut key values and eight-byte sequences out of these bytes, so a row of the wrong
  // size is stopped here.
  if (seqs.size() != spec_.keys.size() * 8 || data.size() < spec_.record_length) return kIoError;
  return kOk;
}

template <typename Write>
Status SqliteFile::InTransaction(Write write) {
  if (Status s = Begin(); s != kOk) return s;
  const Status s = write();
  if (s != kOk) Rollback();
  return s;
}

// `stored` comes back from CheckWrite as the number of bytes to keep, and only that much of the
// record goes on.
Status SqliteFile::Insert(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  size_t stored = 0;
  if (Status s = CheckWrite(spec_, !read_only_ && !legacy_, record, key, stored); s != kOk) return s;
  if (batch_) return InsertInBatch(record.first(stored), key, key_buffer);
  return InTransaction([&] { return InsertLocked(record.first(stored), key, key_buffer); });
}

Status SqliteFile::InsertLocked(std::span<const uint8_t> record, int key,
                                std::span<uint8_t> key_buffer) {
  Counters counters;
  if (Status s = ReadCounters(counters); s != kOk) return s;
  // One number from the file's counter for all the record's keys.
  const int64_t seq = ++counters.seq;
  // Null keys keep the zero their sequence starts with here; zero means null in the stored row.
  std::vector<KeyState> keys = KeysOf(spec_, record);
  std::vector<uint8_t> seqs(spec_.keys.size() * 8, 0);
  if (Status s = CheckNewKeys(*this, spec_, keys, seq, counters.distinct, seqs.data()); s != kOk) return s;

  // The row goes in before its index entries, because SQLite assigns the id that they refer to.
  sqlite3_stmt* s = Statement(kInsertRecordSlot);
  if (s == nullptr) return kIoError;
  sqlite3_bind_blob(s, 1, seqs.data(), int(seqs.size()), SQLITE_STATIC);
  sqlite3_bind_blob(s, 2, record.data(), int(record.size()), SQLITE_STATIC);
  if (Status st = Done(s); st != kOk) return st;
  const int64_t id = sqlite3_last_insert_rowid(db_);
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].null) continue;
    if (Status st = AddEntry(int(k), keys[k].image, keys[k].seq, id); st != kOk) return st;
  }
  ++counters.records;
  if (Status st = StoreCounters(counters); st != kOk) return st;
  // The currency and the caller's key buffer change only after the commit, so a failed insert
  // leaves both as they were.
  if (Status st = Commit(); st != kOk) return st;

  currency_.Inserted(id, key, keys[key].null, keys[key].image, keys[key].seq);
  WriteKeyBuffer(keys[key].raw, key_buffer);
  return kOk;
}

// An insert in a batch: no savepoint and no counters read or written, since
// everything that can refuse it is checked before anything is written; a
// write that fails part way loses the batch, as a crash would.
Status SqliteFile::InsertInBatch(std::span<const uint8_t> record, int key,
                                 std::span<uint8_t> key_buffer) {
  // The insert would make an open walk stale, and its read has to end.
  EndWalk();
  // Once a batch has failed, further inserts get the same status until EndBatch clears it.
  if (batch_failure_ != kOk) return batch_failure_;
  // The number is not stored in the batch counters until the insert has succeeded. At 41, an
  // insert refused as a duplicate leaves 41, and the next one still takes 42.
  const int64_t seq = batch_counters_.seq + 1;
  std::vector<KeyState> keys = KeysOf(spec_, record);
  std::vector<uint8_t> seqs(spec_.keys.size() * 8, 0);
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].null) continue;
    keys[k].seq = seq;
    StoreU64(&seqs[k * 8], uint64_t(seq));
    // Keys that allow duplicates have nothing to check. Unique keys can rely on Holds, since
    // earlier inserts of the same batch put their unique entries in at once.
    if (spec_.keys[k].duplicates) continue;
    bool taken = false;
    if (Status s = Holds(int(k), keys[k].image, taken); s != kOk) return s;
    if (taken) return kDuplicateKey;
  }
  sqlite3_stmt* s = Statement(kInsertRecordSlot);
  if (s == nullptr) return kIoError;
  sqlite3_bind_blob(s, 1, seqs.data(), int(seqs.size()), SQLITE_STATIC);
  sqlite3_bind_blob(s, 2, record.data(), int(record.size()), SQLITE_STATIC);
  // From here on something may have been written, so failures give up the whole batch; the checks
  // above simply return.
  if (Status st = Done(s); st != kOk) return AbandonBatch(st);
  const int64_t id = sqlite3_last_insert_rowid(db_);
  for (size_t k = 0; k < keys.size(); ++k) {
    const KeyState& ks = keys[k];
    if (ks.null) continue;
    if (!spec_.keys[k].duplicates) {
      if (Status st = AddEntry(int(k), ks.image, seq, id); st != kOk) return AbandonBatch(st);
      // Holds has just shown the value to be absent, so it is always a new distinct one. For the
      // other keys Settle does this count.
      CountValue(batch_counters_.distinct, int(k), +1);
      continue;
    }
    Pending& p = pending_[k];
    // Entries refer to their images by offset because the string moves its bytes as it grows. With
    // 20 bytes stored, an 8-byte image gets offset 20 and size 8, so the offset must be taken
    // before the append.
    p.entries.push_back({uint32_t(p.images.size()), uint32_t(ks.image.size()), seq, id});
    p.images += ks.image;
    // Counting the entry as well keeps the total above zero even for an empty image, and Settle
    // relies on zero meaning that nothing waits.
    pending_bytes_ += ks.image.size() + sizeof(Pending::Entry);
  }
  // Moved on only after every key has its entry written or queued.
  batch_counters_.seq = seq;
  ++batch_counters_.records;

  currency_.Inserted(id, key, keys[key].null, keys[key].image, keys[key].seq);
  WriteKeyBuffer(keys[key].raw, key_buffer);
  // The limit is tested after the record is complete, so the total can pass it by one record's
  // entries.
  return pending_bytes_ > kPendingLimit ? Settle() : kOk;
}

// For each key the waiting entries are sorted, counted and added, then their buffers are emptied.
// A failure on the way gives up the batch, so half-emptied queues are never resumed.
Status SqliteFile::Settle() {
  if (!batch_ || pending_bytes_ == 0) return kOk;
  for (size_t k = 0; k < pending_.size(); ++k) {
    Pending& p = pending_[k];
    const auto image = [&p](const Pending::Entry& e) {
      return std::string_view(p.images).substr(e.at, e.size);
    };
    // Images compare as unsigned bytes, the order SQLite gives blobs, and equal images go by seq.
    // That matches the table's primary key, so the entries arrive in index order.
    std::sort(p.entries.begin(), p.entries.end(), [&](const Pending::Entry& a, const Pending::Entry& b) {
      const int order = image(a).compare(image(b));
      return order != 0 ? order < 0 : a.seq < b.seq;
    });
    std::string_view last;
    for (size_t i = 0; i < p.entries.size(); ++i) {
      const std::string_view value = image(p.entries[i]);
      // A value the index did not hold before is one more distinct value.
      if (i == 0 || value != last) {
        // Must be asked before the value's first entry is added, or it would find that entry. If
        // the index holds A and the queue is A, A, B, only B adds one; the second A is not looked
        // up at all.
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

// A file that cannot be written is reported before a missing position, and a missing position
// before a bad record or key.
Status SqliteFile::Update(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  if (read_only_ || legacy_) return kAccessDenied;
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  size_t stored = 0;
  if (Status s = CheckWrite(spec_, !read_only_ && !legacy_, record, key, stored); s != kOk) return s;
  // The current record may have come from this batch, with index entries still waiting. They must
  // be in the tables before an update can replace them.
  if (Status s = Settle(); s != kOk) return s;
  return InTransaction([&] { return UpdateLocked(record.first(stored), key, key_buffer); });
}

// Unchanged keys keep their sequence, and so their place among duplicates. The old record and its
// stored sequences show which entries to replace, and `seqs` is then written back with the new
// row.
Status SqliteFile::UpdateLocked(std::span<const uint8_t> record, int key,
                                std::span<uint8_t> key_buffer) {
  std::vector<uint8_t> old_data, seqs;
  if (Status s = ReadCurrent(old_data, seqs); s != kOk) return s;

  std::vector<KeyState> before, after;
  std::vector<bool> changed;
  if (Status s = CompareKeys(spec_, old_data, seqs.data(), record, before, after, changed); s != kOk)
    return s;
  const bool rekeyed = std::find(changed.begin(), changed.end(), true) != changed.end();
  Counters counters;
  // An update that changes no key value leaves the file's counters alone. The number taken below
  // then comes from a zeroed struct and is never stored.
  if (rekeyed)
    if (Status s = ReadCounters(counters); s != kOk) return s;
  // A changed value goes to the end of its new group: a new number.
  const int64_t seq = ++counters.seq;
  if (Status s = Rekey(*this, spec_, before, after, changed, seq, currency_.current(), counters.distinct,
                      seqs.data());
      s != kOk)
    return s;
  if (rekeyed)
    if (Status s = StoreCounters(counters); s != kOk) return s;
  // The record row is written after the keys, since `seqs` has to hold the new numbers by then.
  sqlite3_stmt* s = Statement(kUpdateRecordSlot);
  if (s == nullptr) return kIoError;
  sqlite3_bind_int64(s, 1, currency_.current());
  sqlite3_bind_blob(s, 2, seqs.data(), int(seqs.size()), SQLITE_STATIC);
  sqlite3_bind_blob(s, 3, record.data(), int(record.size()), SQLITE_STATIC);
  if (Status st = Done(s); st != kOk) return st;
  if (Status st = Commit(); st != kOk) return st;

  currency_.Updated(key, after[key].null, after[key].image, after[key].seq);
  WriteKeyBuffer(after[key].raw, key_buffer);
  return kOk;
}

Status SqliteFile::Delete() {
  if (read_only_ || legacy_) return kAccessDenied;
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  // As in Update: entries still waiting would otherwise be put in later for a record that is gone.
  if (Status s = Settle(); s != kOk) return s;
  return InTransaction([&] { return DeleteLocked(); });
}

// The key values come from the stored record, not from the caller, so the entries removed are
// those the record really has. The sequence counter is not lowered, so a deleted record's number
// is not given out again.
Status SqliteFile::DeleteLocked() {
  std::vector<uint8_t> old_data, seqs;
  if (Status s = ReadCurrent(old_data, seqs); s != kOk) return s;
  Counters counters;
  if (Status s = ReadCounters(counters); s != kOk) return s;
  if (Status s = RemoveKeys(*this, spec_, old_data, seqs.data(), counters.distinct); s != kOk) return s;
  sqlite3_stmt* s = Statement(kDeleteRecordSlot);
  if (s == nullptr) return kIoError;
  sqlite3_bind_int64(s, 1, currency_.current());
  if (Status st = Done(s); st != kOk) return st;
  --counters.records;
  if (Status st = StoreCounters(counters); st != kOk) return st;
  if (Status st = Commit(); st != kOk) return st;
  // Step Next goes on from here; Get Next from the logical place, kept.
  currency_.Deleted();
  return kOk;
}

}  // namespace zeb
