// For tests and benchmarks: the specifications of the system's files and a
// station that calls the record manager with strings.
#pragma once

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/recordmgr/codes.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/record_manager.h"
#include "platform/recordmgr/create_buffer.h"

namespace zeb::testing {

// ZEBPSU.DAT: 206-byte printer setups keyed case-blind by identifier.
inline std::vector<uint8_t> PrinterSetupSpec() {
  return CreateBufferBuilder(206, 512, 0).Key({{1, 8, 0x22}}).UpperAlt(CaseFold::kUpperToLower).Bytes();
}
// ZEBCOMNT.DAT: 300-byte comments keyed by three words, not modifiable.
inline std::vector<uint8_t> CommentSpec() { return CreateBufferBuilder(300, 1536, 0).Key({{1, 6, 0}}).Bytes(); }
// ADDM.DAT: variable records of at least 16 bytes; file number and type,
// and the date of the last save.
inline std::vector<uint8_t> MarketSpec() {
  std::vector<uint8_t> b = CreateBufferBuilder(16, 1024, kVariableLength)
                               .Key({{1, 10, 0x32}, {11, 2, 0x06}})
                               .Key({{13, 4, 0x103, kTypeDate}})
                               .UpperAlt(CaseFold::kUpperToLower)
                               .Bytes();
  b.push_back(0);  // the callers pass one byte more
  return b;
}
// ZEBCOMPS.DAT: 462-byte fixed part of 622-byte comps, six keys.
inline std::vector<uint8_t> CompSpec() {
  std::vector<uint8_t> b = CreateBufferBuilder(462, 512, kVariableLength)
                               .Key({{53, 11, 0x22}})
                               .Key({{65, 22, 0x3B, 0, ' '}, {11, 4, 0x0F}})
                               .Key({{88, 20, 0x2B, 0, ' '}})
                               .Key({{109, 23, 0x3B, 0, ' '}, {15, 4, 0x0F}})
                               .Key({{35, 4, 0x107, kTypeDate}})
                               .Key({{39, 4, 0x107, kTypeDate}})
                               .UpperAlt(CaseFold::kUpperToLower)
                               .Bytes();
  b.push_back(0);
  return b;
}
// zebxn.dat and clipbrd.dat: type and name, a-z collating as A-Z.
inline std::vector<uint8_t> TextCommentSpec() {
  return CreateBufferBuilder(24, 512, kVariableLength).Key({{1, 24, 0x22}}).UpperAlt(CaseFold::kLowerToUpper).Bytes();
}

// A directory of this process for a fuzz target's files, made at the first
// call (a fresh one for each run, so that two runs never share files).
inline const std::filesystem::path& FuzzScratchDirectory() {
  static const std::filesystem::path dir = [] {
    char pattern[] = "/tmp/zebrm-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

inline Status CreateFile(const std::filesystem::path& path, std::vector<uint8_t> spec,
                         int key_number = 0) {
  std::array<uint8_t, kPositionBlockSize> block{};
  std::string key = path.string();
  key.push_back('\0');
  uint16_t length = uint16_t(spec.size());
  return RecordManagerCall(kCreate, block, spec, length,
                           {reinterpret_cast<uint8_t*>(key.data()), key.size()}, key_number);
}

// One position block and its buffers. After a call `record` holds the
// bytes returned and `key` the key buffer (255 bytes).
class Station {
 public:
  Station() { key.assign(255, '\0'); }
  ~Station() { Close(); }
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  Status Open(const std::filesystem::path& path, int mode = kOpenNormal) {
    SetKey(path.string() + '\0');
    return Call(kOpen, "", mode);
  }
  Status Close() { return Call(kClose, "", 0); }
  Status Insert(const std::string& rec, int key_number = 0) { return Write(kInsert, rec, key_number); }
  Status Update(const std::string& rec, int key_number = 0) { return Write(kUpdate, rec, key_number); }
  Status Delete() { return Call(kDelete, "", 0); }
  // A Get with `key_value` in the key buffer, reading into `capacity` bytes.
  Status Get(int op, int key_number, const std::string& key_value = "", uint16_t capacity = 4096) {
    if (!key_value.empty()) SetKey(key_value);
    record.assign(capacity, '\0');
    return Call(op, "", key_number, capacity);
  }
  Status Call(int op, const std::string& data, int key_number, uint16_t capacity = 0) {
    if (!data.empty()) record = data;
    length = capacity != 0 ? capacity : uint16_t(record.size());
    const Status s = RecordManagerCall(op, block, {reinterpret_cast<uint8_t*>(record.data()), record.size()},
                                       length, {reinterpret_cast<uint8_t*>(key.data()), key.size()},
                                       key_number);
    if (op != kInsert && op != kUpdate && length <= record.size()) returned = record.substr(0, length);
    return s;
  }
  void SetKey(const std::string& value) {
    key.assign(255, '\0');
    key.replace(0, value.size(), value);
  }
  std::string Key(size_t n) const { return key.substr(0, n); }
  // The 4-byte position of the current record.
  std::string Position() {
    Call(kGetPosition, std::string(4, '\0'), 0);
    return record.substr(0, 4);
  }

  std::array<uint8_t, kPositionBlockSize> block{};
  std::string record, key, returned;
  uint16_t length = 0;

 private:
  Status Write(int op, const std::string& rec, int key_number) {
    record = rec;
    return Call(op, "", key_number, uint16_t(rec.size()));
  }
};

}  // namespace zeb::testing
