/*
 * Takes a byte-range lock in the constructor and, if it was taken, releases it in the destructor.
 */
#include "market/report/range_lock.h"

#include <cerrno>

namespace zeb {

RangeLock::RangeLock(int fd, uint64_t start, size_t length, Kind kind)
    : fd_(fd), start_(start), length_(length) {
  locked_ = Set(kind);
}

RangeLock::~RangeLock() {
  if (locked_) Set(F_UNLCK);
}

bool RangeLock::Set(short type) {
  // Zeroed because the F_OFD commands require l_pid to be 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = off_t(start_);
  lock.l_len = off_t(length_);
  while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace zeb
