/*
 * Works out which index entries a record write adds, drops or keeps, and adjusts the per-key
 * counts of distinct values to match. KeysOf gives one state per key; CompareKeys sets old against
 * new and Rekey acts on the differences, while CheckNewKeys prepares a new record's keys and
 * RemoveKeys clears a record's entries. They share the seqs array: eight bytes per key with the
 * sequence number of the record's entry, 0 meaning no entry.
 */
#include "platform/recordmgr/write_keys.h"

#include <algorithm>

#include "platform/recordmgr/key_image.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {

std::vector<KeyState> KeysOf(const FileSpec& spec, std::span<const uint8_t> record) {
  std::vector<KeyState> keys(spec.keys.size());
  for (size_t k = 0; k < keys.size(); ++k) {
    const KeyDef& def = spec.keys[k];
    keys[k].raw = RawKey(def, record);
    keys[k].null = IsNullKey(def, keys[k].raw);
    if (!keys[k].null) keys[k].image = KeyImage(spec, def, keys[k].raw);
  }
  return keys;
}

Status CheckWrite(const FileSpec& spec, bool writable, std::span<const uint8_t> record, int key,
                  size_t& stored) {
  if (!writable) return kAccessDenied;
  if (key < 0 || size_t(key) >= spec.keys.size()) return kInvalidKeyNumber;
  if (record.size() < spec.record_length) return kDataBufferTooShort;
  // In a fixed-length file bytes past record_length are not counted: with a length of 100, a
  // 120-byte record gives 100.
  stored = spec.Variable() ? record.size() : spec.record_length;
  return kOk;
}

Status CompareKeys(const FileSpec& spec, std::span<const uint8_t> old, const uint8_t* seqs,
                   std::span<const uint8_t> record, std::vector<KeyState>& before,
                   std::vector<KeyState>& after, std::vector<bool>& changed) {
  before = KeysOf(spec, old);
  after = KeysOf(spec, record);
  changed.assign(spec.keys.size(), false);
  for (size_t k = 0; k < spec.keys.size(); ++k) {
    before[k].seq = int64_t(LoadU64(&seqs[k * 8]));
    after[k].seq = before[k].seq;
    // Images are compared, not raw bytes, so a new spelling with the same image keeps its entry.
    // Turning null or ceasing to be null is a change too.
    changed[k] = before[k].null != after[k].null ||
                 (!after[k].null && before[k].image != after[k].image);
    if (changed[k] && !spec.keys[k].modifiable) return kKeyNotModifiable;
  }
  return kOk;
}

namespace {

Status RemoveCounted(KeyEntries& entries, int key, std::string_view image, int64_t seq,
                     std::vector<uint8_t>& distinct) {
  if (Status s = entries.DropEntry(key, image, seq); s != kOk) return s;
  // Looked up after the drop, so that held tells whether another entry still has the value.
  bool held = false;
  if (Status s = entries.Holds(key, image, held); s != kOk) return s;
  if (!held) CountValue(distinct, key, -1);
  return kOk;
}

// Checks key `k`'s new value `ks` and counts it when new.
Status CheckNewValue(KeyEntries& entries, const FileSpec& spec, size_t k, const KeyState& ks,
                     std::vector<uint8_t>& distinct) {
  // SqliteStore counts these values in Settle when it puts the waiting entries in; counting here
  // as well would count them twice.
  if (spec.keys[k].duplicates && entries.CountsLater(int(k))) return kOk;
  bool taken = false;
  if (Status s = entries.Holds(int(k), ks.image, taken); s != kOk) return s;
  if (taken && !spec.keys[k].duplicates) return kDuplicateKey;
  if (!taken) CountValue(distinct, int(k), +1);
  return kOk;
}

}  // namespace

// Adds no entries itself. A null key's slot in seqs is left as it was, so the caller must have
// zeroed it.
Status CheckNewKeys(KeyEntries& entries, const FileSpec& spec, std::vector<KeyState>& keys,
                    int64_t seq, std::vector<uint8_t>& distinct, uint8_t* seqs) {
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].null) continue;
    if (Status s = CheckNewValue(entries, spec, k, keys[k], distinct); s != kOk) return s;
    keys[k].seq = seq;
    StoreU64(&seqs[k * 8], uint64_t(seq));
  }
  return kOk;
}

Status Rekey(KeyEntries& entries, const FileSpec& spec, const std::vector<KeyState>& before,
             std::vector<KeyState>& after, const std::vector<bool>& changed, int64_t seq, int64_t id,
             std::vector<uint8_t>& distinct, uint8_t* seqs) {
  // Every new value is checked before any entry changes, so a duplicate is refused with the index
  // untouched, though distinct may already have been raised.
  for (size_t k = 0; k < spec.keys.size(); ++k) {
    if (!changed[k]) continue;
    after[k].seq = 0;
    if (after[k].null) continue;
    if (Status s = CheckNewValue(entries, spec, k, after[k], distinct); s != kOk) return s;
    after[k].seq = seq;
  }
  for (size_t k = 0; k < spec.keys.size(); ++k) {
    if (!changed[k]) continue;
    if (!before[k].null)
      if (Status s = RemoveCounted(entries, int(k), before[k].image, before[k].seq, distinct); s != kOk)
        return s;
    if (!after[k].null)
      if (Status s = entries.AddEntry(int(k), after[k].image, after[k].seq, id); s != kOk) return s;
    // A key that became null stores 0 here, which RemoveKeys later skips.
    StoreU64(&seqs[k * 8], uint64_t(after[k].seq));
  }
  return kOk;
}

Status RemoveKeys(KeyEntries& entries, const FileSpec& spec, std::span<const uint8_t> old,
                  const uint8_t* seqs, std::vector<uint8_t>& distinct) {
  for (size_t k = 0; k < spec.keys.size(); ++k) {
    const int64_t seq = int64_t(LoadU64(&seqs[k * 8]));
    if (seq == 0) continue;
    const KeyDef& def = spec.keys[k];
    const std::string image = KeyImage(spec, def, RawKey(def, old));
    if (Status s = RemoveCounted(entries, int(k), image, seq, distinct); s != kOk) return s;
  }
  return kOk;
}

void WriteKeyBuffer(const std::string& raw, std::span<uint8_t> key_buffer) {
  std::copy_n(raw.begin(), std::min(raw.size(), key_buffer.size()), key_buffer.begin());
}

void CountValue(std::vector<uint8_t>& distinct, int key, int delta) {
  uint8_t* count = &distinct[size_t(key) * 8];
  // A delta of -1 becomes 2^64 - 1 and the unsigned sum wraps, so 5 turns into 4.
  StoreU64(count, LoadU64(count) + uint64_t(int64_t(delta)));
}

}  // namespace zeb
