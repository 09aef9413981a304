// A file a program wants written when its terminal goes away: on SIGHUP
// (also raised when the terminal stops answering) and SIGTERM, before the
// terminal is put back and the program ends. The program prepares the
// bytes beforehand, whenever what they hold changes; the signal handler
// only writes them, with async-signal-safe calls: to PATH.PID.tmp, synced,
// then put in place under a name that holds no other file, so that the file
// is never found half written and never replaces one another process left.
// SIGKILL cannot be caught: what was prepared is then not written.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zeb {

// A file this process read and now holds the contents of: its name and
// the identity it had when read (with its time of change, since a file
// made after this one was removed may get its inode), so that it is
// replaced or removed only while the name still holds that very file.
struct HeldFile {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  int64_t modified_ns = 0;
};

// The identity of the file `fd` is open on, under the name `path`.
HeldFile HeldFileOf(std::string path, int fd);

// Whether `path` still names the file `held` was read from.
bool StillHeld(const HeldFile& held);

// Removes the held file when its name still holds it.
void RemoveHeldFile(const HeldFile& held);

// From now on a hang-up writes `bytes` (replacing what was prepared
// before). The file goes to `path` when no file is there, else to the first
// free one of PATH.2 to PATH.99. Files in `held` (what this process took
// over and holds in what it writes) are its own to replace: the first
// still held is replaced by the new file, the others still held are
// removed. A signal while this runs writes the earlier bytes.
void SetHangupFile(std::string_view path, std::span<const uint8_t> bytes,
                   std::span<const HeldFile> held = {});

// The highest number of the names next to `path` a hang-up writes to.
constexpr int kLastHangupNumber = 99;

// From now on a hang-up writes nothing.
void ClearHangupFile();

// Writes the prepared file now, as the signal handler does; false when
// nothing is prepared or the write failed.
bool WriteHangupFileNow();

}  // namespace zeb
