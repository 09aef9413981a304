/*
 * Turns calls made with strings and spans into BtrieveOp calls, which work on a writable key
 * buffer, a writable data buffer and a 16-bit length. Open fills the position block kept in the
 * object and the record operations pass that same block on, so they need a successful Open first,
 * and some also need the record an earlier call made current. Open and Close keep the open flag,
 * which tells the destructor whether a Close is still due.
 */
#include "kit/services/btrieve_file.h"

#include <algorithm>
#include <vector>

#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

// Copies at most 254 characters, so the last byte stays NUL however long the name is; a name of
// 300 characters loses its last 46.
std::array<uint8_t, 255> NameBuffer(std::string_view name) {
  std::array<uint8_t, 255> key{};
  std::copy_n(name.begin(), std::min(name.size(), key.size() - 1), key.begin());
  return key;
}

}  // namespace

BtrieveFile::~BtrieveFile() {
  if (open_) Close();
}

Status BtrieveFile::Create(std::string_view name, std::span<const uint8_t> spec,
                           std::string_view accepted) {
  // A throwaway block: the call is static, so there is no object whose block it could use.
  std::array<uint8_t, kPositionBlockSize> block{};
  std::vector<uint8_t> data(spec.begin(), spec.end());
  uint16_t length = uint16_t(data.size());
  std::array<uint8_t, 255> key = NameBuffer(name);
  return BtrieveOp(kCreate, block, data, length, key, 0, accepted);
}

Status BtrieveFile::OpenOrCreate(std::string_view name, int mode, std::span<const uint8_t> spec,
                                 bool& made) {
  std::vector<uint8_t> data(spec.begin(), spec.end());
  std::array<uint8_t, 255> key = NameBuffer(name);
  // Status 12, a missing file, is accepted so that Open stays silent about it and the creating
  // step can follow. That step has a block of its own, which leaves block_ to be filled by Open
  // alone.
  return OpenCreatingIfMissing(
      [&] { return Open(name, mode, std::string_view("\x0C", 1)); },
      [&] {
        std::array<uint8_t, kPositionBlockSize> block{};
        return CreateMissingFile(block, data, key);
      },
      made);
}

Status BtrieveFile::Open(std::string_view name, int mode, std::string_view accepted) {
  // block_ is about to be reused, so a file still open in it is closed first. If the new Open then
  // fails, the object holds no open file.
  if (open_) Close();
  std::array<uint8_t, 255> key = NameBuffer(name);
  uint16_t length = 0;
  const Status s = BtrieveOp(kOpen, block_, {}, length, key, mode, accepted);
  open_ = s == kOk;
  return s;
}

Status BtrieveFile::Close() {
  uint16_t length = 0;
  std::array<uint8_t, 1> key{};
  const Status s = BtrieveOp(kClose, block_, {}, length, key, 0, {});
  // Cleared even when the Close fails, so the destructor does not repeat it.
  open_ = false;
  return s;
}

Status BtrieveFile::Insert(std::span<const uint8_t> record, int key_number, std::string_view accepted) {
  std::vector<uint8_t> data(record.begin(), record.end());
  uint16_t length = uint16_t(data.size());
  std::array<uint8_t, kKeyBufferSize> key{};
  return BtrieveOp(kInsert, block_, data, length, key, key_number, accepted);
}

Status BtrieveFile::Update(std::span<const uint8_t> record, int key_number, std::string_view accepted) {
  std::vector<uint8_t> data(record.begin(), record.end());
  uint16_t length = uint16_t(data.size());
  std::array<uint8_t, kKeyBufferSize> key{};
  return BtrieveOp(kUpdate, block_, data, length, key, key_number, accepted);
}

Status BtrieveFile::Delete(std::string_view accepted) {
  uint16_t length = 0;
  std::array<uint8_t, kKeyBufferSize> key{};
  return BtrieveOp(kDelete, block_, {}, length, key, 0, accepted);
}

Status BtrieveFile::Get(int op, int key_number, std::string& key, std::span<uint8_t> record,
                        uint16_t& length, std::string_view accepted) {
  std::array<uint8_t, kKeyBufferSize> buffer{};
  std::copy_n(key.begin(), std::min(key.size(), buffer.size()), buffer.begin());
  // The length is a 16-bit value: a buffer of 70000 bytes is offered as 65535, where a bare cast
  // would wrap to 4464.
  length = uint16_t(std::min<size_t>(record.size(), 0xFFFF));
  const Status s = BtrieveOp(op, block_, record, length, buffer, key_number, accepted);
  // The key goes back at the length it came in with, so "MISSING " returns 8 bytes, and an empty
  // key returns 1. This happens whatever the status, so a failed Get rewrites `key` too.
  const size_t key_length = std::max(key.size(), size_t(1));
  key.assign(buffer.begin(), buffer.begin() + std::min(key_length, buffer.size()));
  return s;
}

Status BtrieveFile::Step(int op, std::span<uint8_t> record, uint16_t& length, std::string_view accepted) {
  std::array<uint8_t, kKeyBufferSize> key{};
  length = uint16_t(std::min<size_t>(record.size(), 0xFFFF));
  return BtrieveOp(op, block_, record, length, key, 0, accepted);
}

Status BtrieveFile::GetPosition(uint32_t& position, std::string_view accepted) {
  std::array<uint8_t, 4> data{};
  uint16_t length = 4;
  std::array<uint8_t, kKeyBufferSize> key{};
  const Status s = BtrieveOp(kGetPosition, block_, data, length, key, 0, accepted);
  // On failure the caller's `position` keeps its old value.
  if (s == kOk) position = LoadU32(data.data());
  return s;
}

Status BtrieveFile::GetDirect(uint32_t position, int key_number, std::span<uint8_t> record,
                              uint16_t& length, std::string_view accepted) {
  std::array<uint8_t, kKeyBufferSize> key{};
  if (record.size() < 4) return kDataBufferTooShort;
  // The position travels in the first four bytes of the buffer that receives the record, so their
  // old content is lost even if the call fails. A smaller buffer is refused above, before
  // BtrieveOp runs and without a message.
  StoreU32(record.data(), position);
  length = uint16_t(std::min<size_t>(record.size(), 0xFFFF));
  return BtrieveOp(kGetDirect, block_, record, length, key, key_number, accepted);
}

Status BtrieveFile::Layout(FileSpec& spec, std::string_view accepted) {
  std::vector<uint8_t> data(4096);
  uint16_t length = uint16_t(data.size());
  std::array<uint8_t, kKeyBufferSize> key{};
  const Status s = BtrieveOp(kStat, block_, data, length, key, 0, accepted);
  if (s != kOk) return s;
  // Stat gives the Create specification back with counts in its unused bytes.
  return ParseFileSpec({data.data(), std::min<size_t>(length, data.size())}, spec);
}

}  // namespace zeb
