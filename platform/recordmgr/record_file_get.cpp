// The reads: searches along a key, steps in physical order, Get Position and
// Get Direct. Currencies are values (an index entry, a record id), so they
// survive what other position blocks do to the file in between.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "platform/recordmgr/key_image.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/record_file_statements.h"
#include "platform/recordmgr/sqlite_status.h"

namespace zeb {

// Reads records through prepared SQLite statements and keeps the position that later reads and
// writes start from. Get, Step and GetDirect each run one statement, gather its columns in a Row,
// let Deliver copy them to the caller and then move the currencies. The logical currency is an
// index entry (image and seq) on one key, physical_ is where Step goes on, and current_ is the
// record open to change, 0 for none. A Row's views point into the statement's memory, so what must
// outlast the call is copied before ResetOnExit runs.
struct RecordFile::Row {
  std::string_view image;  // empty for a physical read
  int64_t seq = 0;
  int64_t id = 0;
  int64_t version = 0;
  std::span<const uint8_t> seqs;  // physical reads only
  std::span<const uint8_t> data;
};

namespace {

// An empty blob comes back as a null pointer, which becomes an empty span. The pointer is fetched
// before the size, the order SQLite advises.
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

// These queries start from the caller's key; the others start from an end of the index or from the
// logical position.
bool NeedsSearchKey(KeyQuery q) {
  return q == KeyQuery::kEqual || q == KeyQuery::kGreater || q == KeyQuery::kGreaterOrEqual ||
         q == KeyQuery::kLess || q == KeyQuery::kLessOrEqual;
}

}  // namespace

// Expects a checked key, or -1 for none. The currencies are left to the caller, which treats
// kDataBufferTooShort as a successful read.
Status RecordFile::Deliver(const Row& row, int key, bool key_only, std::span<uint8_t> key_buffer,
                           std::span<uint8_t> data, uint16_t& length) {
  if (row.data.size() < spec_.record_length) return kIoError;  // damaged record
  if (key >= 0) {
    const std::string raw = RawKey(spec_.keys[key], row.data);
    std::copy_n(raw.begin(), std::min(raw.size(), key_buffer.size()), key_buffer.begin());
  }
  if (key_only) return kOk;
  // A record longer than the buffer: the part that fits, and status 22.
  const size_t capacity = std::min<size_t>(length, data.size());
  const size_t n = std::min(capacity, row.data.size());
  if (n > 0) std::memcpy(data.data(), row.data.data(), n);
  length = uint16_t(n);
  return n < row.data.size() ? kDataBufferTooShort : kOk;
}

Status RecordFile::Get(KeyQuery query, int key, bool key_only, std::span<uint8_t> key_buffer,
                       std::span<uint8_t> data, uint16_t& length) {
  if (key < 0 || size_t(key) >= spec_.keys.size()) return kInvalidKeyNumber;
  const KeyDef& def = spec_.keys[key];
  // Tested for every query, since the buffer must take the found key even when it supplies no
  // search value.
  if (key_buffer.size() < size_t(def.length)) return kKeyBufferTooShort;

  if (query == KeyQuery::kNext || query == KeyQuery::kPrevious) {
    if (logical_ == Logical::kNone) return kInvalidPositioning;
    if (logical_key_ != key) return kDifferentKeyNumber;
    const bool next = query == KeyQuery::kNext;
    if (logical_ == (next ? Logical::kAfterLast : Logical::kBeforeFirst)) return kEndOfFile;
    // Standing before the first entry, Next means First; standing after the last, Previous means
    // Last. The query is rewritten before the statement is picked, so these cases bind no
    // position.
    if (logical_ != Logical::kAt) query = next ? KeyQuery::kFirst : KeyQuery::kLast;
  }

  sqlite3_stmt* s = KeyStatement(key, int(query));
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  if (NeedsSearchKey(query)) {
    const std::string_view raw(reinterpret_cast<const char*>(key_buffer.data()), def.length);
    const std::string image = KeyImage(spec_, def, raw);
    // Null keys have no index entry, so an equal search for one is answered without running the
    // statement. The other searches still use the null value's image as a boundary.
    if (query == KeyQuery::kEqual && IsNullKey(def, raw)) {
      logical_ = Logical::kNone;
      current_ = 0;
      return kKeyNotFound;
    }
    // The image dies at the end of this block, before the step, so SQLite must take its own copy.
    sqlite3_bind_blob(s, 1, image.data(), int(image.size()), SQLITE_TRANSIENT);
  } else if (query == KeyQuery::kNext || query == KeyQuery::kPrevious) {
    // The member outlives the step and is reassigned only after the row is read, so no copy is
    // needed.
    sqlite3_bind_blob(s, 1, logical_image_.data(), int(logical_image_.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, 2, logical_seq_);
  }

  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) {
    // Running off an end leaves no current record but keeps physical_, so Step can still go on
    // from there. Next and Previous remember which end was passed, so turning round works; a
    // failed search leaves no logical position.
    current_ = 0;
    if (query == KeyQuery::kNext) {
      logical_ = Logical::kAfterLast;
    } else if (query == KeyQuery::kPrevious) {
      logical_ = Logical::kBeforeFirst;
    } else {
      logical_ = Logical::kNone;
    }
    return query == KeyQuery::kEqual ? kKeyNotFound : kEndOfFile;
  }
  if (rc != SQLITE_ROW) return SqliteStatus(rc, kFileInUse);

  Row row;
  const std::span<const uint8_t> image = Blob(s, 0);
  row.image = {reinterpret_cast<const char*>(image.data()), image.size()};
  row.seq = sqlite3_column_int64(s, 1);
  row.id = sqlite3_column_int64(s, 2);
  row.version = sqlite3_column_int64(s, 3);
  row.data = Blob(s, 4);
  const Status status = Deliver(row, key, key_only, key_buffer, data, length);
  // A cut record still counts as read and becomes the position; a damaged one leaves all
  // currencies alone.
  if (status != kOk && status != kDataBufferTooShort) return status;
  logical_key_ = key;
  logical_ = Logical::kAt;
  logical_image_.assign(row.image);
  logical_seq_ = row.seq;
  if (key_only) {
    current_ = 0;  // a key-only read leaves nothing to update or delete
  } else {
    physical_ = current_ = row.id;
    version_ = row.version;
  }
  return status;
}

Status RecordFile::Step(StepQuery query, std::span<uint8_t> data, uint16_t& length) {
  sqlite3_stmt* s = Statement(StepSlot(query));
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  if (query == StepQuery::kNext || query == StepQuery::kPrevious) sqlite3_bind_int64(s, 1, physical_);
  // Dropped before the statement runs, so a step that finds nothing also ends the logical
  // position, and a following Get Next gets kInvalidPositioning.
  logical_ = Logical::kNone;
  logical_key_ = -1;
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) {
    // physical_ stays, so another Step Next asks from the same record again and finds one appended
    // in the meantime.
    current_ = 0;
    return kEndOfFile;
  }
  if (rc != SQLITE_ROW) return SqliteStatus(rc, kFileInUse);
  Row row;
  row.id = sqlite3_column_int64(s, 0);
  row.version = sqlite3_column_int64(s, 1);
  row.data = Blob(s, 3);
  const Status status = Deliver(row, -1, false, {}, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  physical_ = current_ = row.id;
  version_ = row.version;
  return status;
}

// Gives the current record's id as the four-byte address that GetDirect takes back. After a
// key-only Get there is no current record, hence no address.
Status RecordFile::GetPosition(std::span<uint8_t> data, uint16_t& length) {
  if (current_ == 0) return kInvalidPositioning;
  if (std::min<size_t>(length, data.size()) < 4) return kDataBufferTooShort;
  StoreU32(data.data(), uint32_t(current_));
  length = 4;
  return kOk;
}

Status RecordFile::GetDirect(int key, std::span<uint8_t> key_buffer, std::span<uint8_t> data,
                             uint16_t& length) {
  if (std::min<size_t>(length, data.size()) < 4) return kDataBufferTooShort;
  if (key < 0 || size_t(key) >= spec_.keys.size()) return kInvalidKeyNumber;
  const KeyDef& def = spec_.keys[key];
  if (key_buffer.size() < size_t(def.length)) return kKeyBufferTooShort;
  // data carries the address in and the record out, so the address is read before Deliver
  // overwrites it.
  const uint32_t position = LoadU32(data.data());
  if (position == 0) return kInvalidRecordAddress;

  sqlite3_stmt* s = Statement(kRecordByIdSlot);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  sqlite3_bind_int64(s, 1, position);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return kInvalidRecordAddress;
  if (rc != SQLITE_ROW) return SqliteStatus(rc, kFileInUse);
  Row row;
  row.id = sqlite3_column_int64(s, 0);
  row.version = sqlite3_column_int64(s, 1);
  row.seqs = Blob(s, 2);
  row.data = Blob(s, 3);
  if (row.seqs.size() != spec_.keys.size() * 8 || row.data.size() < spec_.record_length)
    return kIoError;
  const std::string raw = RawKey(def, row.data);
  // Each key has eight bytes in seqs, so key 2 is read from offset 16. The size test above covers
  // every key in range.
  const int64_t seq = int64_t(LoadU64(&row.seqs[size_t(key) * 8]));
  const std::string image = KeyImage(spec_, def, raw);
  Status status = Deliver(row, key, false, key_buffer, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  physical_ = current_ = row.id;
  version_ = row.version;
  logical_key_ = key;
  // The record has been delivered and is current, so it can be updated or deleted, but it gives no
  // logical position. kNullKeyPath is returned here even if the data was cut short.
  if (seq == 0) {  // the record is not on this key's path
    logical_ = Logical::kNone;
    return kNullKeyPath;
  }
  logical_ = Logical::kAt;
  logical_image_ = image;
  logical_seq_ = seq;
  return status;
}

}  // namespace zeb
