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
    changed[k] = before[k].null != after[k].null ||
                 (!after[k].null && before[k].image != after[k].image);
    if (changed[k] && !spec.keys[k].modifiable) return kKeyNotModifiable;
  }
  return kOk;
}

void WriteKeyBuffer(const std::string& raw, std::span<uint8_t> key_buffer) {
  std::copy_n(raw.begin(), std::min(raw.size(), key_buffer.size()), key_buffer.begin());
}

void CountValue(std::vector<uint8_t>& distinct, int key, int delta) {
  uint8_t* count = &distinct[size_t(key) * 8];
  StoreU64(count, LoadU64(count) + uint64_t(int64_t(delta)));
}

}  // namespace zeb
