// How the parent's report image and phrase table reach a module: as files
// named on the command line, mapped shared, so that what a module writes in
// place is in the parent's file when the module ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "market/report/report_image.h"

namespace zeb {

enum class MapStatus { kOk, kNotFound, kCannotOpen, kTooShort, kBadOffset, kMapFailed };
enum class MapAccess { kReadOnly, kReadWrite };

// A clear one-line message for a failed mapping of `path`.
std::string MapStatusMessage(MapStatus status, std::string_view path);

// A decimal byte offset as a command line gives it: digits only.
bool ParseFileOffset(std::string_view text, uint64_t& offset);

// A range of a file mapped shared. Move-only; unmaps when destroyed. The
// file's changes are the parent's as soon as they are made; Unmap only
// ends this process's access.
class SharedFile {
 public:
  SharedFile() = default;
  ~SharedFile() { Unmap(); }
  SharedFile(SharedFile&& other) noexcept;
  SharedFile& operator=(SharedFile&& other) noexcept;
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // Maps `length` bytes from byte `offset` of the file at `path`. A file
  // that ends before offset + length gives kTooShort and maps nothing; a
  // mapping held before is released first.
  MapStatus Map(const std::string& path, uint64_t offset, size_t length, MapAccess access);
  void Unmap();

  bool mapped() const { return data_ != nullptr; }
  std::span<const uint8_t> Bytes() const { return {data_, length_}; }
  // Empty unless mapped for writing.
  std::span<uint8_t> MutableBytes() { return writable_ ? std::span<uint8_t>(data_, length_) : std::span<uint8_t>(); }

 private:
  uint8_t* base_ = nullptr;  // page-aligned start of the mapping
  size_t base_length_ = 0;
  uint8_t* data_ = nullptr;  // the requested range inside it
  size_t length_ = 0;
  bool writable_ = false;
};

// The report image at `offset` in the file at `path`.
MapStatus MapReportImage(const std::string& path, uint64_t offset, MapAccess access,
                         SharedFile& file);
// The mapped report; none unless `file` holds a report mapping.
std::optional<ConstReportView> ReportOf(const SharedFile& file);
// The same for writing; none unless the mapping is also writable.
std::optional<ReportView> MutableReportOf(SharedFile& file);

// The whole phrase table file, for reading and writing single records.
MapStatus MapPhraseTable(const std::string& path, SharedFile& file);

}  // namespace zeb
