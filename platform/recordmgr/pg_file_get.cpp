// The reads on the database server: searches along a key, steps in
// physical order, Get Position and Get Direct. Currencies are values (an
// index entry, a record id), as on the embedded engine.
#include <algorithm>

#include "platform/recordmgr/key_image.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/pg_file.h"
#include "platform/recordmgr/pg_file_statements.h"

namespace zeb {
namespace {

// Continuation numbers of the Step reads (key reads use key * 16 + query).
constexpr int kStepContinuation = 1 << 20;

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

// Serves the next row from the read-ahead when this walk left one, otherwise asks the server, and
// moves the currency only after DeliverRecord has handed the record over. A result of
// kDataBufferTooShort still moves it, so a following Get Next goes on past that record; any other
// failure returns before Found.
Status PgFile::GetOnce(KeyQuery query, int key, bool key_only, std::span<uint8_t> key_buffer,
                       std::span<uint8_t> data, uint16_t& length) {
  if (Status s = currency_.BeforeGet(spec_, query, key, key_buffer.size()); s != kOk) return s;
  const KeyDef& def = spec_.keys[size_t(key)];

  const bool sequential = query == KeyQuery::kNext || query == KeyQuery::kPrevious;
  // One number for each key and query: key 3 gives 48 plus the query's number. The nine searches
  // stay below 16, so two keys never share a number. With -1, for searches that are not steps,
  // ReadAhead leaves nothing for a later call.
  const int continues = sequential ? key * 16 + int(query) : -1;
  const Row* row = sequential ? TakeAhead(continues) : nullptr;
  if (row == nullptr) {
    PgResult r;
    if (NeedsSearchKey(query)) {
      const std::string_view raw(reinterpret_cast<const char*>(key_buffer.data()), def.length);
      // A null key has no index entry (InsertLocked skips it), so an equal search for it is
      // answered without a round trip.
      if (query == KeyQuery::kEqual && IsNullKey(def, raw)) return currency_.NotFound(query);
      r = KeyRun(key, int(query), {std::string_view(KeyImage(spec_, def, raw))});
    } else if (sequential) {
      // The walk restarts from the entry the currency holds, image and number together, because
      // duplicates share an image and only the number tells them apart.
      r = KeyRun(key, int(query), {std::string_view(currency_.image()), currency_.seq(), FetchSize(continues)});
    } else {
      r = KeyRun(key, int(query), {});
    }
    const Status s = ReadAhead(r.get(), true, continues);
    if (s == kEndOfFile) return currency_.NotFound(query);
    if (s != kOk) return s;
    row = &ahead_[ahead_used_++];
  }

  const Status status = DeliverRecord(spec_, row->data, key, key_only, key_buffer, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  currency_.Found(key, key_only, row->image, row->seq, row->id, row->version);
  return status;
}

// The same course as GetOnce in physical order: the place is a record id instead of an index
// entry, and no key is delivered, hence key -1 and the empty key buffer.
Status PgFile::StepOnce(StepQuery query, std::span<uint8_t> data, uint16_t& length) {
  const bool sequential = query == StepQuery::kNext || query == StepQuery::kPrevious;
  const int continues = sequential ? kStepContinuation + int(query) : -1;
  currency_.BeforeStep();
  const Row* row = sequential ? TakeAhead(continues) : nullptr;
  if (row == nullptr) {
    PgResult r = sequential ? Run(StepSlot(query), {currency_.physical(), FetchSize(continues)}) : Run(StepSlot(query), {});
    const Status s = ReadAhead(r.get(), false, continues);
    if (s == kEndOfFile) return currency_.StepEnded();
    if (s != kOk) return s;
    row = &ahead_[ahead_used_++];
  }
  const Status status = DeliverRecord(spec_, row->data, -1, false, {}, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  currency_.Stepped(row->id, row->version);
  return status;
}

// Copies the rows of a result into ahead_, so they outlive it. The old read-ahead is dropped
// first: after a failure or an empty answer nothing stale can be served.
Status PgFile::ReadAhead(const PGresult* r, bool key_rows, int continues) {
  ahead_used_ = ahead_count_ = 0;
  ahead_for_ = -1;
  if (!PgOk(r)) return PgStatus(r, *conn_, kFileInUse);
  const int rows = PQntuples(r);
  if (rows == 0) return kEndOfFile;
  // The vector only grows, so its rows keep their string buffers between fetches; ahead_count_,
  // not its size, says how many are valid.
  if (ahead_.size() < size_t(rows)) ahead_.resize(size_t(rows));
  for (int i = 0; i < rows; ++i) {
    Row& row = ahead_[size_t(i)];
    if (key_rows) {
      row.image.assign(PgBytes(r, i, 0));
      row.seq = PgInt64(r, i, 1);
      row.id = PgInt64(r, i, 2);
      row.version = PgInt64(r, i, 3);
      row.data.assign(PgBytes(r, i, 4));
    } else {
      row.id = PgInt64(r, i, 0);
      row.version = PgInt64(r, i, 1);
      row.data.assign(PgBytes(r, i, 3));
    }
  }
  ahead_count_ = size_t(rows);
  // A single row is taken by the caller at once, so only two or more leave something to continue
  // with.
  if (continues >= 0 && rows > 1) ahead_for_ = continues;
  return kOk;
}

// The rows read ahead are what one query saw: a walk meets what other
// stations commit from its next fetch on (a round trip a record to look
// for their commits would cost more than reading the record); this
// station's own writes end the read-ahead at once.
const PgFile::Row* PgFile::TakeAhead(int continues) {
  // Another key, direction or kind of read has another number and gets nothing here. The pointer
  // returned holds until the next ReadAhead, which overwrites or moves the rows.
  if (ahead_for_ != continues || ahead_used_ >= ahead_count_) return nullptr;
  return &ahead_[ahead_used_++];
}

// Must run before ReadAhead, which resets ahead_for_. A walk that uses up its rows fetches n, 4n,
// 16n and so on up to kPgLastFetch; a write or Get Direct in between clears ahead_for_ and brings
// it back to kPgFirstFetch.
int64_t PgFile::FetchSize(int continues) {
  // The walk goes on past its last fetch: a larger one; else it starts.
  fetch_ = fetched_for_ == continues && ahead_for_ == continues ? std::min(fetch_ * 4, kPgLastFetch)
                                                                 : kPgFirstFetch;
  fetched_for_ = continues;
  return fetch_;
}

Status PgFile::GetPosition(std::span<uint8_t> data, uint16_t& length) {
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  // Both the length the caller states and the real buffer must have room for the four bytes.
  if (std::min<size_t>(length, data.size()) < 4) return kDataBufferTooShort;
  StoreU32(data.data(), uint32_t(currency_.current()));
  length = 4;
  return kOk;
}

// The data buffer serves both ways: it brings the position that GetPosition stored and takes the
// record, so the position is read before DeliverRecord writes there.
Status PgFile::GetDirectOnce(int key, std::span<uint8_t> key_buffer, std::span<uint8_t> data,
                             uint16_t& length) {
  ahead_for_ = -1;  // the key path starts afresh from this record
  if (std::min<size_t>(length, data.size()) < 4) return kDataBufferTooShort;
  if (key < 0 || size_t(key) >= spec_.keys.size()) return kInvalidKeyNumber;
  const KeyDef& def = spec_.keys[key];
  if (key_buffer.size() < size_t(def.length)) return kKeyBufferTooShort;
  const uint32_t position = LoadU32(data.data());
  if (position == 0) return kInvalidRecordAddress;

  PgResult r = Run(kPgRecordByIdSlot, {int64_t(position)});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kFileInUse);
  if (PQntuples(r.get()) == 0) return kInvalidRecordAddress;
  const int64_t id = PgInt64(r.get(), 0, 0), version = PgInt64(r.get(), 0, 1);
  const std::string_view seqs = PgBytes(r.get(), 0, 2), record = PgBytes(r.get(), 0, 3);
  // Checked before the indexing below: seqs holds eight bytes for each key, and the key is cut out
  // of the record's fixed part.
  if (seqs.size() != spec_.keys.size() * 8 || record.size() < spec_.record_length) return kIoError;
  const std::string raw =
      RawKey(def, {reinterpret_cast<const uint8_t*>(record.data()), record.size()});
  // Key 2, for example, has its number in bytes 16 to 23. With the image rebuilt from the record
  // it names the index entry, so no read of the key's table is needed.
  const int64_t seq = int64_t(LoadU64(reinterpret_cast<const uint8_t*>(&seqs[size_t(key) * 8])));
  const Status status = DeliverRecord(spec_, record, key, false, key_buffer, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  const Status direct = currency_.Direct(key, id, version, KeyImage(spec_, def, raw), seq);
  // A refusal by the currency outranks kDataBufferTooShort, which is returned only when the new
  // place was accepted.
  return direct != kOk ? direct : status;
}

}  // namespace zeb
