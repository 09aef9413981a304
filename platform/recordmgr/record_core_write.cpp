// Insert, Update and Delete. Each is one write of the store that checks
// everything before it changes anything, so a refused write leaves the file
// as it was, and a killed process leaves either all of a write or none.
#include <algorithm>

#include "platform/recordmgr/record_core.h"
#include "platform/recordmgr/write_keys.h"

namespace zeb {

// Keys are worked out before BeginWrite, so the store's write spans only the checks and changes.
// The body's status goes through EndWrite, which may turn kOk into a failure of its own; the
// currency and the caller's key buffer change only after EndWrite answers kOk.
Status RecordCore::Insert(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  size_t stored = 0;
  if (Status s = CheckWrite(spec(), store_->Writable(), record, key, stored); s != kOk) return s;
  record = record.first(stored);
  std::vector<KeyState> keys = KeysOf(spec(), record);
  if (Status s = store_->BeginWrite(WriteKind::kInsert, counters_); s != kOk) return s;
  int64_t id = 0;
  if (Status s = store_->EndWrite(InsertRecord(record, keys, id), counters_); s != kOk) return s;
  currency_.Inserted(id, key, keys[size_t(key)].null, keys[size_t(key)].image, keys[size_t(key)].seq);
  WriteKeyBuffer(keys[size_t(key)].raw, key_buffer);
  return kOk;
}

// Runs between BeginWrite, which fills counters_, and EndWrite, which gets them back to store. On
// the database server a failed status keeps them from being written, so numbers raised here for a
// refused insert are not kept.
Status RecordCore::InsertRecord(std::span<const uint8_t> record, std::vector<KeyState>& keys, int64_t& id) {
  // One number from the file's counter for all the record's keys.
  const int64_t seq = ++counters_.seq;
  // Eight bytes per key, in key order: a file with three keys has 24 bytes, and key 2 starts at
  // byte 16.
  std::vector<uint8_t> seqs(spec().keys.size() * 8, 0);
  if (Status s = CheckNewKeys(*store_, spec(), keys, seq, counters_.distinct, seqs.data()); s != kOk) return s;
  if (Status s = store_->InsertRecord(counters_, seqs, record, id); s != kOk) return s;
  // The record goes in first because its id, set by that call, is part of each entry. A null key
  // gets no entry, so searches along that key do not meet this record.
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].null) continue;
    if (Status s = store_->AddEntry(int(k), keys[k].image, keys[k].seq, id); s != kOk) return s;
  }
  ++counters_.records;
  return kOk;
}

Status RecordCore::Update(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  if (!store_->Writable()) return kAccessDenied;
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  size_t stored = 0;
  if (Status s = CheckWrite(spec(), true, record, key, stored); s != kOk) return s;
  // The current row may be known only by its ticket; ReadCurrent needs its id and version.
  if (Status s = Resolve(); s != kOk) return s;
  std::vector<KeyState> after;
  if (Status s = store_->BeginWrite(WriteKind::kUpdate, counters_); s != kOk) return s;
  if (Status s = store_->EndWrite(UpdateRecord(record.first(stored), after), counters_); s != kOk) return s;
  currency_.Updated(key, after[size_t(key)].null, after[size_t(key)].image, after[size_t(key)].seq);
  WriteKeyBuffer(after[size_t(key)].raw, key_buffer);
  return kOk;
}

// Fills `after` for Update, which reads it only once the whole write has succeeded.
Status RecordCore::UpdateRecord(std::span<const uint8_t> record, std::vector<KeyState>& after) {
  std::vector<uint8_t> old, seqs;
  if (Status s = ReadCurrent(old, seqs); s != kOk) return s;
  std::vector<KeyState> before;
  std::vector<bool> changed;
  if (Status s = CompareKeys(spec(), old, seqs.data(), record, before, after, changed); s != kOk) return s;
  if (std::find(changed.begin(), changed.end(), true) != changed.end()) {
    // A changed value goes to the end of its new group: a new number.
    const int64_t seq = ++counters_.seq;
    if (Status s = Rekey(*store_, spec(), before, after, changed, seq, currency_.current(),
                         counters_.distinct, seqs.data());
        s != kOk)
      return s;
  }
  // Reached even when no key changed; the record then keeps the sequence numbers it was read with.
  return store_->UpdateRecord(currency_.current(), seqs, record);
}

Status RecordCore::Delete() {
  if (!store_->Writable()) return kAccessDenied;
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  if (Status s = Resolve(); s != kOk) return s;
  if (Status s = store_->BeginWrite(WriteKind::kDelete, counters_); s != kOk) return s;
  if (Status s = store_->EndWrite(DeleteRecord(), counters_); s != kOk) return s;
  // Step Next goes on from here; Get Next from the logical place, kept.
  currency_.Deleted();
  return kOk;
}

Status RecordCore::DeleteRecord() {
  std::vector<uint8_t> old, seqs;
  if (Status s = ReadCurrent(old, seqs); s != kOk) return s;
  // The key values to remove come from the old record's bytes, so it must be read before this and
  // deleted after.
  if (Status s = RemoveKeys(*store_, spec(), old, seqs.data(), counters_.distinct); s != kOk) return s;
  if (Status s = store_->DeleteRecord(currency_.current()); s != kOk) return s;
  --counters_.records;
  return kOk;
}

// Ticket 0 means there is nothing to ask the store for.
Status RecordCore::Resolve() {
  if (currency_.ticket() == 0) return kOk;
  StoredRow row;
  if (Status s = store_->RowFacts(currency_.ticket(), row); s != kOk) return s;
  currency_.Resolved(row.image, row.seq, row.id, row.version);
  return kOk;
}

Status RecordCore::ReadCurrent(std::vector<uint8_t>& old, std::vector<uint8_t>& seqs) {
  StoredRow row;
  if (Status s = store_->ReadRecord(currency_.current(), row); s != kOk)
    return s == kEndOfFile ? kConflict : s;  // deleted by another station
  // A block that read version 5 and now finds 7 stops here, before anything is changed.
  if (row.version != currency_.version()) return kConflict;
  seqs.assign(row.seqs.begin(), row.seqs.end());
  old.assign(row.data.begin(), row.data.end());
  // Later steps index eight bytes per key and the fixed part of the record, so shorter stored data
  // is refused first.
  if (seqs.size() != spec().keys.size() * 8 || old.size() < spec().record_length) return kIoError;
  return kOk;
}

}  // namespace zeb
