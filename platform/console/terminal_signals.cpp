// Signal handlers may only use async-signal-safe calls: the restore text is
// prepared when arming, and the handler only writes it and calls tcsetattr.
#include "platform/console/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/console/hangup_file.h"

namespace zeb {
namespace {

// Every signal whose default action ends the program: from outside (kill,
// a closed pipe, a timer, a resource limit) and the crashes.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,   SIGUSR2,
                                  SIGALRM, SIGPIPE, SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF,
                                  SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,    SIGTRAP,
                                  SIGSYS};
constexpr size_t kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

struct Armed {
  volatile sig_atomic_t on = 0;
  int tty_fd = -1;
  termios saved{};
  char text[512];
  volatile size_t text_length = 0;
  int resize_pipe[2] = {-1, -1};
  struct sigaction previous[kEndingCount];
  struct sigaction previous_winch;
};
Armed armed;
bool exit_hook_installed = false;

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= size_t(n);
  }
}

void OnEndingSignal(int signal_number) {
  // The terminal went away or the program is told to end: the work the
  // program kept for that is written first.
  if (signal_number == SIGHUP || signal_number == SIGTERM) WriteHangupFileNow();
  RestoreTerminalNow();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void OnResize(int) {
  const int saved_errno = errno;
  const char byte = 'w';
  if (write(armed.resize_pipe[1], &byte, 1) < 0) {
    // A full pipe already says that the size changed.
  }
  errno = saved_errno;
}

void Install(int signal_number, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = signal_number == SIGWINCH ? SA_RESTART : 0;
  sigaction(signal_number, &action, previous);
  // A signal the program was started ignoring (nohup's SIGHUP) ends nothing.
  if (previous->sa_handler == SIG_IGN) sigaction(signal_number, previous, nullptr);
}

void ClosePipe() {
  for (int& fd : armed.resize_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

}  // namespace

bool ArmTerminalSignals(int tty_fd, const termios& saved) {
  if (armed.on) return false;
  if (pipe2(armed.resize_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  armed.tty_fd = tty_fd;
  armed.saved = saved;
  armed.text_length = 0;
  for (size_t i = 0; i < kEndingCount; ++i)
    Install(kEndingSignals[i], OnEndingSignal, &armed.previous[i]);
  Install(SIGWINCH, OnResize, &armed.previous_winch);
  if (!exit_hook_installed) {
    // A program that calls exit() with the console still open.
    std::atexit(RestoreTerminalNow);
    exit_hook_installed = true;
  }
  armed.on = 1;
  return true;
}

bool SetTerminalRestoreText(std::string_view text) {
  if (text.size() > sizeof armed.text) return false;
  // A signal meanwhile writes nothing rather than a half-copied text.
  armed.text_length = 0;
  std::memcpy(armed.text, text.data(), text.size());
  armed.text_length = text.size();
  return true;
}

void DisarmTerminalSignals() {
  if (!armed.on) return;
  armed.on = 0;
  for (size_t i = 0; i < kEndingCount; ++i)
    sigaction(kEndingSignals[i], &armed.previous[i], nullptr);
  sigaction(SIGWINCH, &armed.previous_winch, nullptr);
  ClosePipe();
}

void RestoreTerminalNow() {
  if (!armed.on) return;
  armed.on = 0;
  WriteAll(armed.tty_fd, armed.text, armed.text_length);
  tcsetattr(armed.tty_fd, TCSANOW, &armed.saved);
}

int ResizeSignalFd() { return armed.on ? armed.resize_pipe[0] : -1; }

void DrainResizeSignals() {
  char bytes[64];
  while (armed.resize_pipe[0] >= 0 && read(armed.resize_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace zeb
