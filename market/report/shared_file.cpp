// The module's copy of a file range and its write-back in place.
#include "market/report/shared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "market/report/range_lock.h"

namespace zeb {
namespace {

// Reads or writes the whole range, unless the file ends first or fails.
template <typename Byte, typename Call>
size_t Transfer(Call call, Byte* data, size_t length, uint64_t offset) {
  // One pread or pwrite may move fewer bytes than asked, so each round goes on at data + done and
  // offset + done. An interrupted call is repeated. A return of 0, such as the end of the file, or
  // another error ends the loop, and callers learn of it by comparing the count with the length
  // they asked for.
  size_t done = 0;
  while (done < length) {
    const ssize_t n = call(data + done, length - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

size_t PRead(int fd, uint8_t* data, size_t length, uint64_t offset) {
  return Transfer([fd](uint8_t* p, size_t n, off_t at) { return ::pread(fd, p, n, at); }, data,
                  length, offset);
}

size_t PWrite(int fd, const uint8_t* data, size_t length, uint64_t offset) {
  return Transfer([fd](const uint8_t* p, size_t n, off_t at) { return ::pwrite(fd, p, n, at); },
                  data, length, offset);
}

}  // namespace

std::string MapStatusMessage(MapStatus status, std::string_view path) {
  const std::string name(path);
  switch (status) {
    case MapStatus::kOk: return name + ": mapped";
    case MapStatus::kNotFound: return name + ": file not found";
    case MapStatus::kCannotOpen: return name + ": cannot be opened";
    case MapStatus::kTooShort: return name + ": file too short for the data it should hold";
    case MapStatus::kBadOffset: return name + ": offset outside the file";
    case MapStatus::kNotAFile: return name + ": not a file";
    case MapStatus::kNoPermission: return name + ": no permission to read it";
    case MapStatus::kNoWritePermission: return name + ": no permission to write it";
    case MapStatus::kReadOnlyDisk: return name + ": on a read-only disk";
  }
  return name;
}

bool ReadableOnly(MapStatus status) {
  return status == MapStatus::kNoWritePermission || status == MapStatus::kReadOnlyDisk;
}

bool ParseFileOffset(std::string_view text, uint64_t& offset) {
  // Eighteen digits give at most 999999999999999999, which is below 2^63, so the multiplication
  // below cannot overflow.
  if (text.empty() || text.size() > 18) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + uint64_t(c - '0');
  }
  // Set only after every character has passed, so a refused text leaves the caller's value as it
  // was.
  offset = value;
  return true;
}

// The members' default initialisers run first, so the Unmap in the assignment finds fd_ at -1 and
// has nothing to write or close.
SharedFile::SharedFile(SharedFile&& other) noexcept { *this = std::move(other); }

SharedFile& SharedFile::operator=(SharedFile&& other) noexcept {
  if (this == &other) return *this;
  // Writes back and closes what this object still holds, before its descriptor and copies are
  // overwritten.
  Unmap();
  bytes_ = std::move(other.bytes_);
  synced_ = std::move(other.synced_);
  offset_ = other.offset_;
  // The source gives up the descriptor. Otherwise both destructors would close the same number,
  // which by then might belong to another file.
  fd_ = std::exchange(other.fd_, -1);
  writable_ = std::exchange(other.writable_, false);
  held_ = std::exchange(other.held_, false);
  return *this;
}

int OpenForAccess(const std::string& path, MapAccess access, MapStatus& status) {
  const bool write = access == MapAccess::kReadWrite;
  // Not blocking on a FIFO that nothing writes to: the caller refuses it.
  const int fd = ::open(path.c_str(), (write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
  status = MapStatus::kOk;
  if (fd >= 0) return fd;
  // Kept at once, because the second open below may set errno again.
  const int error = errno;
  const bool refused = error == EACCES || error == EPERM;
  status = refused ? MapStatus::kNoPermission : MapStatus::kCannotOpen;
  if (error == ENOENT) status = MapStatus::kNotFound;
  if (error == EISDIR) status = MapStatus::kNotAFile;
  // Say which right is missing: a file that opens for reading lacks only
  // the right to be written.
  if (write && (refused || error == EROFS)) {
    // This open is only a probe and is closed again. For a file of mode 0444 and an ordinary user,
    // O_RDWR fails with EACCES but O_RDONLY works, which gives kNoWritePermission. If the probe
    // fails too, the status chosen above stands.
    const int reading = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reading >= 0) {
      ::close(reading);
      status = error == EROFS ? MapStatus::kReadOnlyDisk : MapStatus::kNoWritePermission;
    }
  }
  return -1;
}

MapStatus SharedFile::Map(const std::string& path, uint64_t offset, size_t length,
                          MapAccess access) {
  // Done before anything can fail, so after a failed Map the object holds nothing, not the earlier
  // range.
  Unmap();
  MapStatus status = MapStatus::kOk;
  const int fd = OpenForAccess(path, access, status);
  if (fd < 0) return status;
  struct stat st {};
  // The order of the tests matters: the offset is known to be within the size before it is
  // subtracted, so the unsigned difference cannot wrap. An offset equal to the size passes the
  // offset test and ends as kTooShort.
  if (::fstat(fd, &st) != 0) status = MapStatus::kCannotOpen;
  else if (!S_ISREG(st.st_mode)) status = MapStatus::kNotAFile;
  else if (offset > uint64_t(st.st_size)) status = MapStatus::kBadOffset;
  else if (length == 0 || uint64_t(st.st_size) - offset < length) status = MapStatus::kTooShort;
  std::vector<uint8_t> bytes(status == MapStatus::kOk ? length : 0);
  if (status == MapStatus::kOk && PRead(fd, bytes.data(), length, offset) != length)
    status = MapStatus::kTooShort;  // it shrank meanwhile
  if (status != MapStatus::kOk) {
    ::close(fd);
    return status;
  }
  // The baseline for Sync, which compares it with bytes_ index by index; the two must keep the
  // same length.
  synced_ = bytes;
  bytes_ = std::move(bytes);
  offset_ = offset;
  fd_ = fd;  // kept for reading again, and for the write-back when writable
  writable_ = access == MapAccess::kReadWrite;
  held_ = true;
  return MapStatus::kOk;
}

bool SharedFile::Sync() {
  if (fd_ < 0 || !writable_) return true;
  bool whole = true;
  // Finds runs of bytes that differ from the baseline. With "....." read and "a.bc." in the copy,
  // the runs are [0, 1) and [2, 4), and the equal byte between them is not written.
  for (size_t at = 0; at < bytes_.size();) {
    if (bytes_[at] == synced_[at]) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < bytes_.size() && bytes_[end] != synced_[end]) ++end;
    struct stat st {};
    const RangeLock lock(fd_, offset_ + at, end - at);
    // A failure here leaves this run and the later ones pending, while earlier runs are already in
    // the baseline.
    if (!lock.locked() || ::fstat(fd_, &st) != 0) return false;
    const uint64_t size = uint64_t(st.st_size);
    const uint64_t from = offset_ + at;
    // The size is taken after locking. A run of 8742 bytes from file offset 0 in a file cut to 100
    // gives fits = 100; a run that starts at or behind the end gives 0.
    const size_t fits = size <= from ? 0 : size_t(std::min<uint64_t>(end - at, size - from));
    const size_t written = PWrite(fd_, &bytes_[at], fits, from);
    // Only the bytes really written join the baseline, so the next Sync tries the rest again.
    std::copy_n(bytes_.begin() + ptrdiff_t(at), written, synced_.begin() + ptrdiff_t(at));
    whole = whole && written == end - at;
    at = end;
  }
  return whole;
}

bool SharedFile::ReadNow(size_t at, std::span<uint8_t> out) const {
  // Testing `at` first keeps the subtraction from wrapping.
  if (fd_ < 0 || at > bytes_.size() || out.size() > bytes_.size() - at) return false;
  return PRead(fd_, out.data(), out.size(), offset_ + at) == out.size();
}

bool SharedFile::Reload(size_t at, size_t n) {
  if (at > bytes_.size() || n > bytes_.size() - at) return false;
  // Read into a buffer of its own, so a failed read leaves the copy untouched.
  std::vector<uint8_t> now(n);
  if (!ReadNow(at, now)) return false;
  std::copy(now.begin(), now.end(), bytes_.begin() + ptrdiff_t(at));
  // The baseline moves along with the copy, so Sync does not take the reloaded bytes for changes.
  // Unsynced changes in this range are lost.
  std::copy(now.begin(), now.end(), synced_.begin() + ptrdiff_t(at));
  return true;
}

SharedFile::WriteBack SharedFile::WriteIfUnchanged(size_t at, std::span<const uint8_t> expected,
                                                   std::span<const uint8_t> bytes) {
  // Since `bytes` may not be longer than `expected`, the write stays inside the range that is
  // locked and compared.
  if (fd_ < 0 || !writable_ || bytes.size() > expected.size() || at > bytes_.size() ||
      expected.size() > bytes_.size() - at)
    return WriteBack::kFailed;
  // Taken before the read and held through the write, so that the comparison still holds for
  // stations using the same locks when the bytes go out.
  const RangeLock lock(fd_, offset_ + at, expected.size());
  std::vector<uint8_t> now(expected.size());
  if (!lock.locked() || !ReadNow(at, now)) return WriteBack::kFailed;
  if (!std::equal(now.begin(), now.end(), expected.begin())) return WriteBack::kChanged;
  if (PWrite(fd_, bytes.data(), bytes.size(), offset_ + at) != bytes.size()) return WriteBack::kFailed;
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + ptrdiff_t(at));
  // Without this the next Sync would write the same bytes again. Changes elsewhere in the copy
  // stay pending.
  std::copy(bytes.begin(), bytes.end(), synced_.begin() + ptrdiff_t(at));
  return WriteBack::kWritten;
}

void SharedFile::Unmap() {
  // Must come first, as it needs the descriptor and both copies. Its result is not passed on, so a
  // caller who has to know calls Sync beforehand.
  Sync();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  writable_ = false;
  bytes_.clear();
  synced_.clear();
  offset_ = 0;
  held_ = false;
}

MapStatus MapReportImage(const std::string& path, uint64_t offset, MapAccess access,
                         SharedFile& file) {
  return file.Map(path, offset, kReportSize, access);
}

std::optional<ConstReportView> ReportOf(const SharedFile& file) {
  // Covers both an object that holds nothing and a range too short for first<kReportSize>(). The
  // view points into the file's copy and is invalid after Unmap, another Map or the end of `file`.
  if (file.Bytes().size() < kReportSize) return std::nullopt;
  return ConstReportView(file.Bytes().first<kReportSize>());
}

std::optional<ReportView> MutableReportOf(SharedFile& file) {
  if (file.MutableBytes().size() < kReportSize) return std::nullopt;
  return ReportView(file.MutableBytes().first<kReportSize>());
}

}  // namespace zeb
