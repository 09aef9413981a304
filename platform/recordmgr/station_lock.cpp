#include "platform/recordmgr/station_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

namespace zeb {
namespace {

// Far from SQLite's lock bytes (1 GiB to 1 GiB + 512); locks do not need
// the file to be that long.
constexpr off_t kStationByte = off_t(0x50000000);
// How long an Open waits for a Create that is replacing the file.
constexpr auto kReplaceWait = std::chrono::milliseconds(250);
constexpr auto kRetryPause = std::chrono::milliseconds(5);
constexpr int kReplaceAttempts = 3;

struct Held {
  int fd = -1;
  int stations = 0;
};

using FileId = std::pair<dev_t, ino_t>;

std::map<FileId, Held>& HeldFiles() {
  static auto* files = new std::map<FileId, Held>;
  return *files;
}

bool LockStationByte(int fd, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kStationByte;
  lock.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool Busy(int error) { return error == EAGAIN || error == EACCES; }

FileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Opens `path` and checks that the descriptor is the file `id` names.
int OpenAs(const std::string& path, int flags, const FileId& id) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || IdOf(st) != id) {
    ::close(fd);
    errno = ESTALE;
    return -1;
  }
  return fd;
}

}  // namespace

Status StationLock::Hold(const std::string& path) {
  Release();
  const auto give_up = std::chrono::steady_clock::now() + kReplaceWait;
  for (;;) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? kFileNotFound : kIoError;
    const FileId id = IdOf(st);
    auto& files = HeldFiles();
    if (auto it = files.find(id); it != files.end()) {
      ++it->second.stations;
      dev_ = id.first, ino_ = id.second, held_ = true;
      return kOk;
    }
    const int fd = OpenAs(path, O_RDONLY, id);
    if (fd < 0 && errno != ESTALE) return errno == ENOENT ? kFileNotFound : kIoError;
    if (fd >= 0) {
      const bool locked = LockStationByte(fd, F_RDLCK);
      const int error = errno;
      // Locked, the file can no longer be replaced: it must still be the
      // one the path names, or a Create got in between.
      struct stat now;
      if (locked && ::stat(path.c_str(), &now) == 0 && IdOf(now) == id) {
        files[id] = Held{fd, 1};
        dev_ = id.first, ino_ = id.second, held_ = true;
        return kOk;
      }
      ::close(fd);
      if (!locked && !Busy(error)) return kIoError;
    }
    if (std::chrono::steady_clock::now() >= give_up) return kFileInUse;
    std::this_thread::sleep_for(kRetryPause);
  }
}

StationLock& StationLock::operator=(StationLock&& other) noexcept {
  if (this == &other) return *this;
  Release();
  dev_ = other.dev_, ino_ = other.ino_, held_ = other.held_;
  other.held_ = false;
  return *this;
}

void StationLock::Release() {
  if (!held_) return;
  held_ = false;
  auto& files = HeldFiles();
  auto it = files.find({dev_, ino_});
  if (it == files.end() || --it->second.stations > 0) return;
  ::close(it->second.fd);
  files.erase(it);
}

Status ReplaceLock::Take(const std::string& path) {
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? kFileNotFound : kCreateError;
    const FileId id = IdOf(st);
    if (HeldFiles().count(id) != 0) return kFileInUse;  // a station of this process
    const int fd = OpenAs(path, O_RDWR, id);
    if (fd < 0) {
      if (errno == ESTALE || errno == ENOENT) continue;
      return kCreateError;
    }
    if (LockStationByte(fd, F_WRLCK)) {
      fd_ = fd;
      return kOk;
    }
    const int error = errno;
    ::close(fd);
    return Busy(error) ? kFileInUse : kCreateError;
  }
  return kFileInUse;
}

ReplaceLock::~ReplaceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zeb
