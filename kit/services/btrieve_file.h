// A keyed file for C++ callers: one position block and the operations over
// BtrieveOp, with spans and strings. Each call takes the statuses the caller
// handles itself (`accepted`, as BtrieveOp); any other is shown on the
// message line and returned. The Btrieve-style calls of btrieve.h carry the
// semantics; this is only their convenient form.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/services/btrieve.h"
#include "platform/recordmgr/file_spec.h"

namespace zeb {

class BtrieveFile {
 public:
  BtrieveFile() = default;
  ~BtrieveFile();  // closes the file if it is open
  BtrieveFile(const BtrieveFile&) = delete;
  BtrieveFile& operator=(const BtrieveFile&) = delete;

  // Creates the DOS-named file from a Create specification (replacing one).
  static Status Create(std::string_view name, std::span<const uint8_t> spec,
                       std::string_view accepted = {});
  // Opens the DOS-named file in `mode`; when it is missing, creates it from
  // `spec` first (CreateMissingFile: never over a file another station made
  // meanwhile). `made` tells whether this call made it.
  Status OpenOrCreate(std::string_view name, int mode, std::span<const uint8_t> spec, bool& made);
  Status Open(std::string_view name, int mode = kOpenNormal, std::string_view accepted = {});
  Status Close();
  bool IsOpen() const { return open_; }

  // `record` is written whole; the key buffer's result is not kept.
  Status Insert(std::span<const uint8_t> record, int key_number = 0, std::string_view accepted = {});
  Status Update(std::span<const uint8_t> record, int key_number = 0, std::string_view accepted = {});
  Status Delete(std::string_view accepted = {});

  // A Get operation (kGetEqual ... kGetLast, or one of them + kKeyOnly):
  // `key` holds the search value (padded with NULs to the key's length if
  // shorter) and receives the found key; `record` receives the record and
  // `length` its length (the part that fits, with status 22).
  Status Get(int op, int key_number, std::string& key, std::span<uint8_t> record,
             uint16_t& length, std::string_view accepted = {});
  // Step Next, Step First...: the record in physical order.
  Status Step(int op, std::span<uint8_t> record, uint16_t& length, std::string_view accepted = {});
  Status GetPosition(uint32_t& position, std::string_view accepted = {});
  Status GetDirect(uint32_t position, int key_number, std::span<uint8_t> record, uint16_t& length,
                   std::string_view accepted = {});
  // The file's layout (record length, keys and their segments), from Stat.
  Status Layout(FileSpec& spec, std::string_view accepted = {});

  PositionBlock position_block() { return block_; }

 private:
  static constexpr size_t kKeyBufferSize = 255;
  std::array<uint8_t, kPositionBlockSize> block_{};
  bool open_ = false;
};

}  // namespace zeb
