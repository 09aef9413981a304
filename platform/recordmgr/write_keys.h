// The keys of a record as the write paths see them, and the checks of a
// write that do not depend on the engine: every engine refuses the same
// writes with the same statuses, before it changes anything.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/recordmgr/codes.h"
#include "platform/recordmgr/file_spec.h"

namespace zeb {

// A key of a record: raw bytes, image (when not null), and its index
// entry's insertion number (0: none).
struct KeyState {
  std::string raw;
  std::string image;
  bool null = false;
  int64_t seq = 0;
};

// The keys of `record`, images made for those that are not null.
std::vector<KeyState> KeysOf(const FileSpec& spec, std::span<const uint8_t> record);

// Checks an Insert or Update of `record` on `key`: 46 when the file cannot
// be written, 6 for a key number out of range, 22 for a record shorter than
// the fixed part. On kOk `stored` is the length the file keeps (a
// fixed-length file exactly the record length).
Status CheckWrite(const FileSpec& spec, bool writable, std::span<const uint8_t> record, int key,
                  size_t& stored);

// An Update: the keys of the current record `old` (its entries' numbers
// in `seqs`, u64 little-endian a key) and of `record`, and which changed;
// a value equal under the key's collation is no change. 10 when a key that
// is not modifiable changed.
Status CompareKeys(const FileSpec& spec, std::span<const uint8_t> old, const uint8_t* seqs,
                   std::span<const uint8_t> record, std::vector<KeyState>& before,
                   std::vector<KeyState>& after, std::vector<bool>& changed);

// What a write leaves in the key buffer: the raw key, as far as it goes.
void WriteKeyBuffer(const std::string& raw, std::span<uint8_t> key_buffer);

// A value that key `key` gained (+1) or lost (-1), in the per-key counts
// of distinct values (u64 little-endian each).
void CountValue(std::vector<uint8_t>& distinct, int key, int delta);

}  // namespace zeb
