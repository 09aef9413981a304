// Phrase records read and written in place, each under a lock of its bytes.
#include "market/report/phrase_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "market/report/range_lock.h"
#include "market/report/shared_file.h"

namespace zeb {
namespace {

// The record's place in the table; none when it names no record inside it.
std::optional<PhrasePlace> PlaceOf(int k, int field_width) {
  if (k < 1 || k >= kFirstCommentPhrase) return std::nullopt;
  const PhrasePlace place = PhrasePlaceOf(k, field_width);
  if (place.offset < 0 || size_t(place.offset) + place.record_size > kPhraseTableSize)
    return std::nullopt;
  return place;
}

bool ReadAt(int fd, std::vector<uint8_t>& bytes, int64_t offset) {
  return ::pread(fd, bytes.data(), bytes.size(), off_t(offset)) == ssize_t(bytes.size());
}

}  // namespace

PhraseTableFile::~PhraseTableFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool PhraseTableFile::Open(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  write_refusal_.clear();
  MapStatus status = MapStatus::kOk;
  fd_ = OpenForAccess(path, MapAccess::kReadWrite, status);
  if (fd_ < 0 && ReadableOnly(status)) {
    // The file's own name: a long directory would push the reason off row 24.
    write_refusal_ = MapStatusMessage(status, std::filesystem::path(path).filename().string());
    fd_ = OpenForAccess(path, MapAccess::kReadOnly, status);
  }
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
                   uint64_t(st.st_size) < kPhraseTableSize)) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) write_refusal_.clear();
  return fd_ >= 0;
}

std::optional<std::vector<uint8_t>> PhraseTableFile::ReadRecord(int k, int field_width) const {
  const std::optional<PhrasePlace> place = PlaceOf(k, field_width);
  if (fd_ < 0 || !place) return std::nullopt;
  std::vector<uint8_t> record(place->record_size);
  // A shared lock: never half of another station's write.
  const RangeLock lock(fd_, uint64_t(place->offset), record.size(), RangeLock::kShared);
  if (!lock.locked() || !ReadAt(fd_, record, place->offset)) return std::nullopt;
  return record;
}

std::optional<std::vector<uint8_t>> PhraseTableFile::StorePhrase(int k, int field_width, int j,
                                                                 std::string_view text) {
  const std::optional<PhrasePlace> place = PlaceOf(k, field_width);
  if (fd_ < 0 || !write_refusal_.empty() || !place) return std::nullopt;
  std::vector<uint8_t> record(place->record_size);
  const RangeLock lock(fd_, uint64_t(place->offset), record.size());
  if (!lock.locked() || !ReadAt(fd_, record, place->offset)) return std::nullopt;
  PhraseRecord(record, place->phrase_size).SetPhrase(j, text);
  if (::pwrite(fd_, record.data(), record.size(), off_t(place->offset)) != ssize_t(record.size()))
    return std::nullopt;
  return record;
}

}  // namespace zeb
