// Two slots: the handler reads the one `current` names, a new preparation
// fills the other and then names it, so the handler never meets a slot
// that is being filled.
#include "platform/console/hangup_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace zeb {
namespace {

struct Slot {
  std::string path, temp;  // NUL-terminated through c_str()
  std::vector<uint8_t> bytes;
};
Slot slots[2];
volatile sig_atomic_t current = -1;

bool WriteAll(int fd, const uint8_t* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= size_t(n);
  }
  return true;
}

}  // namespace

void SetHangupFile(std::string_view path, std::span<const uint8_t> bytes) {
  const int next = current == 0 ? 1 : 0;
  Slot& slot = slots[next];
  slot.path.assign(path);
  // A name of this process's own: two stations hanging up at once never
  // write into one temporary file.
  slot.temp = slot.path + "." + std::to_string(::getpid()) + ".tmp";
  slot.bytes.assign(bytes.begin(), bytes.end());
  current = next;
}

void ClearHangupFile() { current = -1; }

bool WriteHangupFileNow() {
  const int which = current;
  if (which < 0) return false;
  const Slot& slot = slots[which];
  const int saved_errno = errno;
  // Made afresh: whatever another user left under the name (a link, a FIFO)
  // is removed, never written through or waited on.
  unlink(slot.temp.c_str());
  const int fd = open(slot.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && WriteAll(fd, slot.bytes.data(), slot.bytes.size()) && fsync(fd) == 0;
  if (fd >= 0) ok = close(fd) == 0 && ok;
  ok = ok && rename(slot.temp.c_str(), slot.path.c_str()) == 0;
  if (!ok) unlink(slot.temp.c_str());
  errno = saved_errno;
  return ok;
}

}  // namespace zeb
