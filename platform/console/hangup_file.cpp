// Two slots: the handler reads the one `current` names, a new preparation
// fills the other and then names it, so the handler never meets a slot
// that is being filled.
#include "platform/console/hangup_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace zeb {
namespace {

struct Slot {
  std::string path, temp;  // NUL-terminated through c_str()
  std::string numbered;    // PATH. and room for two digits and a NUL
  std::vector<uint8_t> bytes;
  std::vector<HeldFile> held;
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

// Puts `temp` under `name` unless a file is there: 0, EEXIST, or the error.
int PlaceUnlessTaken(const char* temp, const char* name) {
  if (link(temp, name) == 0) {
    unlink(temp);
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // A file system without hard links: a rename that never replaces.
  if (renameat2(AT_FDCWD, temp, AT_FDCWD, name, RENAME_NOREPLACE) == 0) return 0;
  return errno;
}

// The written temporary file put in place: over the first file this
// process holds, else under the first free name.
bool Place(Slot& slot) {
  for (const HeldFile& held : slot.held)
    if (StillHeld(held)) return rename(slot.temp.c_str(), held.path.c_str()) == 0;
  int result = PlaceUnlessTaken(slot.temp.c_str(), slot.path.c_str());
  char* digits = slot.numbered.data() + slot.path.size() + 1;
  for (int n = 2; result == EEXIST && n <= kLastHangupNumber; ++n) {
    digits[0] = char(n < 10 ? '0' + n : '0' + n / 10);
    digits[1] = n < 10 ? '\0' : char('0' + n % 10);
    digits[2] = '\0';
    result = PlaceUnlessTaken(slot.temp.c_str(), slot.numbered.c_str());
  }
  return result == 0;
}

}  // namespace

namespace {

int64_t ModifiedNs(const struct stat& st) {
  return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

HeldFile HeldFileOf(std::string path, int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return {std::move(path)};
  return {std::move(path), st.st_dev, st.st_ino, ModifiedNs(st)};
}

bool StillHeld(const HeldFile& held) {
  struct stat st;
  return lstat(held.path.c_str(), &st) == 0 && st.st_dev == held.device &&
         st.st_ino == held.inode && ModifiedNs(st) == held.modified_ns;
}

void RemoveHeldFile(const HeldFile& held) {
  if (StillHeld(held)) unlink(held.path.c_str());
}

void SetHangupFile(std::string_view path, std::span<const uint8_t> bytes,
                   std::span<const HeldFile> held) {
  const int next = current == 0 ? 1 : 0;
  Slot& slot = slots[next];
  slot.path.assign(path);
  // A name of this process's own: two stations hanging up at once never
  // write into one temporary file.
  slot.temp = slot.path + "." + std::to_string(::getpid()) + ".tmp";
  slot.numbered = slot.path + ".";
  slot.numbered.resize(slot.path.size() + 4, '\0');
  slot.bytes.assign(bytes.begin(), bytes.end());
  slot.held.assign(held.begin(), held.end());
  current = next;
}

void ClearHangupFile() { current = -1; }

bool WriteHangupFileNow() {
  const int which = current;
  if (which < 0) return false;
  Slot& slot = slots[which];
  const int saved_errno = errno;
  // Made afresh: whatever another user left under the name (a link, a FIFO)
  // is removed, never written through or waited on.
  unlink(slot.temp.c_str());
  const int fd = open(slot.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && WriteAll(fd, slot.bytes.data(), slot.bytes.size()) && fsync(fd) == 0;
  if (fd >= 0) ok = close(fd) == 0 && ok;
  ok = ok && Place(slot);
  if (!ok) unlink(slot.temp.c_str());
  // The other files this process held are in what it wrote.
  if (ok)
    for (const HeldFile& held : slot.held) RemoveHeldFile(held);
  errno = saved_errno;
  return ok;
}

}  // namespace zeb
