// The process-wide part of the terminal backend: the terminal is put back
// (its saved modes, and a text that leaves the full-screen state) when a
// signal or exit ends the program while the terminal is taken over, and a
// change of the window size is made readable on a pipe.
#pragma once

#include <termios.h>

#include <string_view>

namespace zeb {

// Installs the handlers for every signal that ends a program by default
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM, SIGXFSZ,
// the crashes, ...) and SIGWINCH, keeping the program's own to put back; a
// signal that was ignored stays ignored. On one of the ending signals the
// restore text is written to `tty_fd` and `saved` set on it, then the
// signal's default action runs. Arm before
// ncurses starts, so that it finds handlers in place and installs none of
// its own. Returns false, changing nothing, when already armed.
bool ArmTerminalSignals(int tty_fd, const termios& saved);

// The text that leaves the terminal's full-screen state, once terminfo is
// known. Returns false, keeping the old one, when it is too long.
bool SetTerminalRestoreText(std::string_view text);

// Puts back the program's handlers. The terminal itself is left as it is.
void DisarmTerminalSignals();

// Writes the restore text and the saved modes now (an async-signal-safe
// path, also used at exit); nothing when not armed.
void RestoreTerminalNow();

// Readable after the window size changed; read it empty with
// DrainResizeSignals. -1 when not armed.
int ResizeSignalFd();
void DrainResizeSignals();

}  // namespace zeb
