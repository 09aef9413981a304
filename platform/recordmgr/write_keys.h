// The keys of a record as the write paths see them, and the checks of a
// write that do not depend on the engine: every engine refuses the same
// writes with the same statuses, before it changes anything.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

// An engine's key tables as the write paths use them: the rules of what a
// write does to them (functions below) are the same on every engine.
class KeyEntries {
 public:
  // Whether key `key` holds `image` in any record.
  virtual Status Holds(int key, std::string_view image, bool& held) = 0;
  virtual Status AddEntry(int key, std::string_view image, int64_t seq, int64_t id) = 0;
  virtual Status DropEntry(int key, std::string_view image, int64_t seq) = 0;
  // Whether this engine counts the new values of key `key` (one that allows
  // duplicates) itself, when their entries go in later: then a write does
  // not look them up.
  virtual bool CountsLater(int key) const = 0;

 protected:
  ~KeyEntries() = default;
};

// An Insert's keys (from KeysOf): each value checked against the index (5
// when a unique key holds it already), counted in `distinct` when new, and
// given the record's number `seq` (recorded in `seqs`, u64 a key).
Status CheckNewKeys(KeyEntries& entries, const FileSpec& spec, std::vector<KeyState>& keys,
                    int64_t seq, std::vector<uint8_t>& distinct, uint8_t* seqs);

// An Update (after CompareKeys): each changed key's new value checked and
// counted as an Insert's, given `seq` (0 when null); then the changed keys'
// entries of record `id` moved from the old values to the new, a value
// that lost its last entry counted out, and the new numbers stored in `seqs`.
Status Rekey(KeyEntries& entries, const FileSpec& spec, const std::vector<KeyState>& before,
             std::vector<KeyState>& after, const std::vector<bool>& changed, int64_t seq, int64_t id,
             std::vector<uint8_t>& distinct, uint8_t* seqs);

// A Delete: the entries of record `old` (numbers in `seqs`) removed, each
// value that lost its last entry counted out.
Status RemoveKeys(KeyEntries& entries, const FileSpec& spec, std::span<const uint8_t> old,
                  const uint8_t* seqs, std::vector<uint8_t>& distinct);

// What a write leaves in the key buffer: the raw key, as far as it goes.
void WriteKeyBuffer(const std::string& raw, std::span<uint8_t> key_buffer);

// A value that key `key` gained (+1) or lost (-1), in the per-key counts
// of distinct values (u64 little-endian each).
void CountValue(std::vector<uint8_t>& distinct, int key, int delta);

}  // namespace zeb
