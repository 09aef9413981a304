// The signal handler may only make async-signal-safe calls: the names are
// copied into fixed slots when the files are made, and the handler only
// unlinks them before passing the signal on.
#include "platform/pcl/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace zeb::pcl {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = 3;
constexpr int kSlots = 4;
constexpr size_t kMaxName = 4096;

struct Slots {
  char names[kSlots][kMaxName];
  volatile sig_atomic_t used[kSlots];
  int armed = 0;  // files alive: the handlers stay while there are any
  struct sigaction previous[kSignalCount];
};
Slots slots;

void OnSignal(int signal_number) {
  for (int i = 0; i < kSlots; ++i) {
    if (slots.used[i]) unlink(slots.names[i]);
  }
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] != signal_number) continue;
    const struct sigaction& before = slots.previous[i];
    sigaction(signal_number, &before, nullptr);
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
        before.sa_handler != SIG_IGN) {
      before.sa_handler(signal_number);  // the program's own handler, as if it had been called
      return;
    }
    raise(signal_number);  // delivered when this handler returns
  }
}

void Arm() {
  if (slots.armed++ > 0) return;
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) sigaddset(&action.sa_mask, s);
    sigaction(kSignals[i], &action, &slots.previous[i]);
    // A signal the program ignores (nohup's SIGHUP) ends nothing.
    if (slots.previous[i].sa_handler == SIG_IGN) sigaction(kSignals[i], &slots.previous[i], nullptr);
  }
}

void Disarm() {
  if (--slots.armed > 0) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &slots.previous[i], nullptr);
}

int TakeSlot(const std::string& path) {
  if (path.size() >= kMaxName) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slots.used[i]) continue;
    std::memcpy(slots.names[i], path.c_str(), path.size() + 1);
    slots.used[i] = 1;
    return i;
  }
  return -1;
}

int CreateExclusive(const std::string& path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Left by an earlier run of ours with the same process ID: a plain
    // file of our own with one name goes; a link or anyone else's stays.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_nlink == 1 && ::unlink(path.c_str()) == 0) {
      fd = ::open(path.c_str(), kFlags, 0666);
    } else {
      errno = EEXIST;
    }
  }
  return fd;
}

}  // namespace

TemporaryFile::TemporaryFile(std::string path) : path_(std::move(path)) {
  Arm();
  slot_ = TakeSlot(path_);
  fd_ = CreateExclusive(path_);
  if (fd_ < 0) {
    error_ = path_ + ": " + std::strerror(errno);
    if (slot_ >= 0) slots.used[slot_] = 0;  // not ours to remove
    slot_ = -1;
  }
}

TemporaryFile::~TemporaryFile() {
  Discard();
  Disarm();
}

void TemporaryFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
  }
  if (slot_ >= 0) slots.used[slot_] = 0;
  slot_ = -1;
}

bool TemporaryFile::Commit(const std::string& target) {
  if (fd_ < 0) return false;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    error_ = std::strerror(errno);
  } else if (std::rename(path_.c_str(), target.c_str()) != 0) {
    error_ = std::strerror(errno);
  }
  if (!error_.empty()) ::unlink(path_.c_str());
  if (slot_ >= 0) slots.used[slot_] = 0;
  slot_ = -1;
  return error_.empty();
}

}  // namespace zeb::pcl
