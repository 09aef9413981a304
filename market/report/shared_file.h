// How the parent's report image and phrase table reach a module: as files
// named on the command line. The module works on its own copy of the range
// it needs, so a file that shrinks or vanishes meanwhile never takes the
// module down (as a shared mapping would, with SIGBUS). Another station may
// work on the same file at the same time: a module re-reads a field as the
// file now has it before it shows it (Reload), and writes back only the
// bytes it changed, in place, under a lock of those bytes, in the file as
// it then is (WriteIfUnchanged; Sync writes what changed in the copy).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "market/report/report_image.h"

namespace zeb {

// kNoWritePermission and kReadOnlyDisk answer a writable mapping of a file
// that can be read: the caller may map it read-only instead.
enum class MapStatus {
  kOk, kNotFound, kCannotOpen, kTooShort, kBadOffset, kNotAFile, kNoPermission,
  kNoWritePermission, kReadOnlyDisk
};
enum class MapAccess { kReadOnly, kReadWrite };

// A clear one-line message for a failed mapping of `path`.
std::string MapStatusMessage(MapStatus status, std::string_view path);
// Whether the file could be read although it cannot be written.
bool ReadableOnly(MapStatus status);

// Opens the file at `path` for `access`, not blocking on a FIFO: the
// descriptor, or -1 with the reason in `status` (for writing,
// kNoWritePermission or kReadOnlyDisk when the file can still be read).
int OpenForAccess(const std::string& path, MapAccess access, MapStatus& status);

// A decimal byte offset as a command line gives it: digits only.
bool ParseFileOffset(std::string_view text, uint64_t& offset);

// A range of a file, held as the module's copy. Move-only; a writable one
// writes its changes back when synced and when it is let go of.
class SharedFile {
 public:
  SharedFile() = default;
  ~SharedFile() { Unmap(); }
  SharedFile(SharedFile&& other) noexcept;
  SharedFile& operator=(SharedFile&& other) noexcept;
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // Reads `length` bytes from byte `offset` of the regular file at `path`
  // (anything else, a FIFO or a directory, is kNotAFile). A file that ends
  // before offset + length gives kTooShort and holds nothing; a range held
  // before is let go of first.
  MapStatus Map(const std::string& path, uint64_t offset, size_t length, MapAccess access);
  // Syncs, then lets go of the file.
  void Unmap();
  // Writes the bytes of the copy that changed since they were read back in
  // place, each run of them under a lock of its bytes, never past the
  // file's end as it is now; false when the file has shrunk below them, or
  // a write failed (what fits is written).
  bool Sync();

  // The file's bytes from `at` (within the range) into `out`, as the file
  // has them now; the copy is not changed. False when the file has shrunk
  // below them or cannot be read.
  bool ReadNow(size_t at, std::span<uint8_t> out) const;
  // The copy's bytes [at, at + n) become the file's as it has them now
  // (what another station wrote there meanwhile); false as ReadNow.
  bool Reload(size_t at, size_t n);

  enum class WriteBack { kWritten, kChanged, kFailed };
  // Under a write lock of the file's bytes [at, at + expected.size()),
  // which the module waits for: when the file still holds `expected`
  // there, writes `bytes` (at most as long) at `at` and puts them into the
  // copy (kWritten); when another station changed them meanwhile, writes
  // nothing (kChanged: read them again and decide). kFailed when the file
  // cannot be locked, read or written, or is not held for writing.
  WriteBack WriteIfUnchanged(size_t at, std::span<const uint8_t> expected,
                             std::span<const uint8_t> bytes);

  bool mapped() const { return held_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  // Empty unless held for writing.
  std::span<uint8_t> MutableBytes() { return writable_ ? std::span<uint8_t>(bytes_) : std::span<uint8_t>(); }

 private:
  std::vector<uint8_t> bytes_;   // the module's copy of the range
  std::vector<uint8_t> synced_;  // the range as the file last had it
  uint64_t offset_ = 0;
  int fd_ = -1;  // open for reading again and, when writable, the write-back
  bool writable_ = false;
  bool held_ = false;
};

// The report image at `offset` in the file at `path`.
MapStatus MapReportImage(const std::string& path, uint64_t offset, MapAccess access,
                         SharedFile& file);
// The mapped report; none unless `file` holds a report mapping.
std::optional<ConstReportView> ReportOf(const SharedFile& file);
// The same for writing; none unless the mapping is also writable.
std::optional<ReportView> MutableReportOf(SharedFile& file);

}  // namespace zeb
