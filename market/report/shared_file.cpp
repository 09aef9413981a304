// mmap(MAP_SHARED) of a file range. mmap wants a page-aligned offset, so the
// mapping starts at the page holding the range and the range lies inside.
#include "market/report/shared_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "market/report/phrase_table.h"

namespace zeb {
namespace {

// Closes the descriptor when the mapping is made or has failed; the
// mapping stays valid without it.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string MapStatusMessage(MapStatus status, std::string_view path) {
  const std::string name(path);
  switch (status) {
    case MapStatus::kOk: return name + ": mapped";
    case MapStatus::kNotFound: return name + ": file not found";
    case MapStatus::kCannotOpen: return name + ": cannot be opened";
    case MapStatus::kTooShort: return name + ": file too short for the data it should hold";
    case MapStatus::kBadOffset: return name + ": offset outside the file";
    case MapStatus::kMapFailed: return name + ": cannot be mapped into memory";
  }
  return name;
}

bool ParseFileOffset(std::string_view text, uint64_t& offset) {
  if (text.empty() || text.size() > 18) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + uint64_t(c - '0');
  }
  offset = value;
  return true;
}

SharedFile::SharedFile(SharedFile&& other) noexcept { *this = std::move(other); }

SharedFile& SharedFile::operator=(SharedFile&& other) noexcept {
  if (this == &other) return *this;
  Unmap();
  base_ = std::exchange(other.base_, nullptr);
  base_length_ = std::exchange(other.base_length_, 0);
  data_ = std::exchange(other.data_, nullptr);
  length_ = std::exchange(other.length_, 0);
  writable_ = std::exchange(other.writable_, false);
  return *this;
}

MapStatus SharedFile::Map(const std::string& path, uint64_t offset, size_t length,
                          MapAccess access) {
  Unmap();
  const bool write = access == MapAccess::kReadWrite;
  Descriptor file{::open(path.c_str(), write ? O_RDWR : O_RDONLY)};
  if (file.fd < 0) return errno == ENOENT ? MapStatus::kNotFound : MapStatus::kCannotOpen;
  struct stat st {};
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return MapStatus::kCannotOpen;
  const uint64_t size = uint64_t(st.st_size);
  if (offset > size) return MapStatus::kBadOffset;
  if (length == 0 || size - offset < length) return MapStatus::kTooShort;

  const uint64_t page = uint64_t(::sysconf(_SC_PAGESIZE));
  const uint64_t start = offset - offset % page;
  const size_t span = size_t(offset - start) + length;
  void* p = ::mmap(nullptr, span, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                   file.fd, off_t(start));
  if (p == MAP_FAILED) return MapStatus::kMapFailed;
  base_ = static_cast<uint8_t*>(p);
  base_length_ = span;
  data_ = base_ + (offset - start);
  length_ = length;
  writable_ = write;
  return MapStatus::kOk;
}

void SharedFile::Unmap() {
  if (base_ != nullptr) ::munmap(base_, base_length_);
  base_ = data_ = nullptr;
  base_length_ = length_ = 0;
  writable_ = false;
}

MapStatus MapReportImage(const std::string& path, uint64_t offset, MapAccess access,
                         SharedFile& file) {
  return file.Map(path, offset, kReportSize, access);
}

std::optional<ConstReportView> ReportOf(const SharedFile& file) {
  if (file.Bytes().size() < kReportSize) return std::nullopt;
  return ConstReportView(file.Bytes().first<kReportSize>());
}

std::optional<ReportView> MutableReportOf(SharedFile& file) {
  if (file.MutableBytes().size() < kReportSize) return std::nullopt;
  return ReportView(file.MutableBytes().first<kReportSize>());
}

MapStatus MapPhraseTable(const std::string& path, SharedFile& file) {
  return file.Map(path, 0, kPhraseTableSize, MapAccess::kReadWrite);
}

}  // namespace zeb
