// An open-file-description lock of a byte range of a file, held for the
// object's life: other stations' locks of the same bytes wait for it, and
// closing another descriptor of the file in this process never drops it.
// The report image's and the phrase table's write-backs lock what they
// read again and write.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdint>

namespace zeb {

class RangeLock {
 public:
  enum Kind : short { kShared = F_RDLCK, kExclusive = F_WRLCK };

  // Waits for the lock of bytes [start, start + length) of `fd`; locked()
  // says whether it was taken (a failed fcntl leaves it untaken).
  RangeLock(int fd, uint64_t start, size_t length, Kind kind = kExclusive);
  ~RangeLock();
  RangeLock(const RangeLock&) = delete;
  RangeLock& operator=(const RangeLock&) = delete;

  bool locked() const { return locked_; }

 private:
  bool Set(short type);

  int fd_;
  uint64_t start_;
  size_t length_;
  bool locked_ = false;
};

}  // namespace zeb
