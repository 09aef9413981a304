// The ncursesw backend. ncurses sets the terminal up, puts it back and shows
// the too-small notice; the cells are drawn by TerminalOutput, and input is
// read with read(2) and decoded by DecodeKey, so every terminal quirk lives
// in one tested table.
#include "platform/console/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/console/cp437.h"
#include "platform/console/terminal_signals.h"
#include "platform/console/terminal_style.h"

namespace zeb {
namespace {

int EscDelayFromEnvironment() {
  const char* text = std::getenv("ZEB_ESC_DELAY_MS");
  if (!text) return TerminalConsole::kDefaultEscDelayMs;
  int ms = 0;
  const char* end = text + std::strlen(text);
  auto [stop, ec] = std::from_chars(text, end, ms);
  if (ec != std::errc() || stop != end || ms < 0 || ms > 10000)
    return TerminalConsole::kDefaultEscDelayMs;
  return ms;
}

// ncursesw writes the glyphs in the character encoding of LC_CTYPE; the
// screen needs UTF-8 whatever the environment's locale says. Only LC_CTYPE
// is touched, so number formatting stays as the program expects.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void AppendCapability(std::string& out, const char* name) {
  const char* value = tigetstr(name);
  if (value && value != reinterpret_cast<const char*>(-1)) out += value;
}

// What leaves the full-screen state when a signal ends the program: plain
// attributes, a visible cursor, the normal screen.
std::string RestoreText() {
  std::string text;
  AppendCapability(text, "sgr0");
  AppendCapability(text, "cnorm");
  AppendCapability(text, "rmcup");
  return text;
}

bool is_open = false;

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; the next read says so
    done += size_t(n);
  }
}

// The terminal opened for the screen; closed unless the console keeps it.
struct TerminalFd {
  int fd = -1;
  ~TerminalFd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(std::string& error, int in_fd, int out_fd) {
  if (is_open) {
    error = "the terminal is already in use by this program";
    return nullptr;
  }
  // A module whose standard output the forms program captures (for the
  // messages it ends with) draws its screen on the terminal it reads.
  TerminalFd tty;
  if (!isatty(out_fd) && isatty(in_fd)) {
    tty.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty.fd >= 0) out_fd = tty.fd;
  }
  termios saved{};
  if (!isatty(in_fd) || !isatty(out_fd) || tcgetattr(out_fd, &saved) != 0) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  if (!ArmTerminalSignals(out_fd, saved)) {
    error = "cannot install the terminal's signal handlers";
    return nullptr;
  }
  UseUtf8Characters();
  const int out_copy = dup(out_fd), in_copy = dup(in_fd);
  FILE* out = out_copy >= 0 ? fdopen(out_copy, "w") : nullptr;
  FILE* in = in_copy >= 0 ? fdopen(in_copy, "r") : nullptr;
  screen* s = out && in ? newterm(nullptr, out, in) : nullptr;
  if (!s) {
    DisarmTerminalSignals();
    if (out)
      std::fclose(out);
    else if (out_copy >= 0)
      close(out_copy);
    if (in)
      std::fclose(in);
    else if (in_copy >= 0)
      close(in_copy);
    const char* term = std::getenv("TERM");
    error = std::string("the terminal type \"") + (term ? term : "") + "\" is unknown";
    return nullptr;
  }
  set_term(s);
  SetTerminalRestoreText(RestoreText());
  is_open = true;
  std::unique_ptr<TerminalConsole> console(
      new TerminalConsole(s, in, out, in_fd, out_fd, EscDelayFromEnvironment()));
  console->owned_tty_fd_ = std::exchange(tty.fd, -1);
  return console;
}

TerminalConsole::TerminalConsole(screen* s, std::FILE* in_file, std::FILE* out_file, int in_fd,
                                 int out_fd, int esc_delay_ms)
    : screen_(s),
      in_file_(in_file),
      out_file_(out_file),
      in_fd_(in_fd),
      out_fd_(out_fd),
      esc_delay_ms_(esc_delay_ms) {
  raw();
  noecho();
  nonl();
  // ncurses would otherwise put off drawing while keys are waiting.
  typeahead(-1);
  intrflush(stdscr, FALSE);
  if (has_colors()) start_color();
  output_ = std::make_unique<TerminalOutput>(has_colors() ? COLORS : 0);
  refresh();  // what ncurses sends first: the full-screen mode and a clear screen
  output_->Forget();
  Resize();
}

TerminalConsole::~TerminalConsole() {
  // ncurses did not see what was drawn since its last update: plain
  // attributes and a visible cursor are put back before it ends.
  std::string plain;
  AppendCapability(plain, "sgr0");
  AppendCapability(plain, "cnorm");
  WriteAll(out_fd_, plain);
  endwin();
  DisarmTerminalSignals();
  delscreen(screen_);
  // delscreen leaves the streams open: they hold our copies of the fds.
  std::fclose(out_file_);
  std::fclose(in_file_);
  if (owned_tty_fd_ >= 0) close(owned_tty_fd_);
  is_open = false;
}

Key TerminalConsole::ReadKey() {
  Present();
  Key key = 0;
  for (;;) {
    if (keys_.Next(false, key)) return key;
    switch (WaitForInput(keys_.Pending() ? esc_delay_ms_ : -1)) {
      case Wait::kInput: ReadInput(); break;
      case Wait::kTimeout:
        if (keys_.Next(true, key)) return key;
        break;
      case Wait::kResized: break;
    }
  }
}

bool TerminalConsole::KeyWaiting() {
  Present();
  while (WaitForInput(0) == Wait::kInput) ReadInput();
  // Unknown sequences are dropped, so that only a real key counts as waiting.
  return keys_.KeyWaiting();
}

void TerminalConsole::Beep() { beep(); }

void TerminalConsole::Present() {
  if (LINES < kScreenRows || COLS < kScreenCols) {
    if (!notice_shown_) DrawTooSmallNotice();
    return;
  }
  if (!ShowsTheCells()) DrawCells();
}

// Whether the terminal already shows the cells and the cursor as they are.
bool TerminalConsole::ShowsTheCells() const {
  if (!shown_valid_ || std::memcmp(shown_.data(), Cells(), kScreenBytes) != 0) return false;
  const int cursor = CursorVisible() ? 1 : 0;
  if (cursor != cursor_shown_) return false;
  return !cursor || (CursorRow() == cursor_row_shown_ && CursorCol() == cursor_col_shown_);
}

TerminalConsole::Wait TerminalConsole::WaitForInput(int timeout_ms) {
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {ResizeSignalFd(), POLLIN, 0}};
  for (;;) {
    const int n = poll(fds, 2, timeout_ms);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Wait::kTimeout;
    if (fds[1].revents & POLLIN) {
      DrainResizeSignals();
      Resize();
      return Wait::kResized;
    }
    return Wait::kInput;
  }
}

void TerminalConsole::ReadInput() {
  char bytes[256];
  ssize_t n;
  do {
    n = read(in_fd_, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  if (n > 0) {
    keys_.Add({bytes, size_t(n)});
    return;
  }
  if (n < 0 && errno == EAGAIN) return;
  // The terminal is gone (end of input or an error): that is a hangup, and
  // the program ends as it would on SIGHUP, with the terminal put back.
  raise(SIGHUP);
}

void TerminalConsole::Resize() {
  winsize size{};
  if (ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  shown_valid_ = false;
  notice_shown_ = false;
  Present();
}

void TerminalConsole::DrawCells() {
  const ScreenCells now(Cells(), kScreenBytes);
  std::string out;
  if (!shown_valid_) output_->Clear(out);
  for (const CellRun& run : shown_valid_ ? ScreenDiff(shown_, now) : WholeScreen())
    output_->Draw(Cells(), run, out);
  std::memcpy(shown_.data(), Cells(), kScreenBytes);
  shown_valid_ = true;
  const int cursor = CursorVisible() ? 1 : 0;
  output_->ShowCursor(cursor != 0, out);
  cursor_shown_ = cursor;
  if (cursor) output_->MoveTo(CursorRow(), CursorCol(), out);
  cursor_row_shown_ = CursorRow();
  cursor_col_shown_ = CursorCol();
  notice_shown_ = false;
  WriteAll(out_fd_, out);
}

void TerminalConsole::DrawTooSmallNotice() {
  char size_line[80];
  std::snprintf(size_line, sizeof size_line, "This one is %d x %d: please make it larger.", COLS,
                LINES);
  const char* texts[] = {"This program needs a terminal of at least 80 x 25.", size_line};
  // ncurses has not seen what was drawn: it clears the whole screen first.
  clearok(curscr, TRUE);
  erase();
  for (int i = 0; i < 2; ++i) {
    const int length = int(std::strlen(texts[i]));
    const int row = LINES / 2 - 1 + i, col = length < COLS ? (COLS - length) / 2 : 0;
    mvaddnstr(row, col, texts[i], COLS);
  }
  shown_valid_ = false;
  notice_shown_ = true;
  refresh();
  output_->Forget();
  std::string hide;
  output_->ShowCursor(false, hide);
  WriteAll(out_fd_, hide);
  cursor_shown_ = 0;
}

}  // namespace zeb
