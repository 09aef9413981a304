// For tests of several stations at once: each station a child process,
// and batons through which one station lets another go on.
#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace zeb::testing {

// Runs `work` in a child process, whose exit code is its result.
inline pid_t Spawn(const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(work());
  return pid;
}

// The child's exit code; 255 when it did not end normally.
inline int ExitCode(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return 255;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// One byte through a pipe: the station waiting on it may go on. Made
// before the fork, so that both sides hold it.
class Baton {
 public:
  Baton() { static_cast<void>(::pipe(fds_)); }
  ~Baton() {
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  Baton(const Baton&) = delete;
  Baton& operator=(const Baton&) = delete;

  void Pass() { static_cast<void>(::write(fds_[1], "x", 1)); }
  // False when every writer has gone without passing it.
  bool Wait() {
    char c;
    return ::read(fds_[0], &c, 1) == 1;
  }
  // The same, giving up after `ms` milliseconds.
  bool WaitFor(int ms) {
    pollfd p{fds_[0], POLLIN, 0};
    return ::poll(&p, 1, ms) == 1 && Wait();
  }

 private:
  int fds_[2] = {-1, -1};
};

}  // namespace zeb::testing
