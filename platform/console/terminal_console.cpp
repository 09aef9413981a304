// The ncursesw backend. ncurses only draws: input is read with read(2) and
// decoded by DecodeKey, so every terminal quirk lives in one tested table.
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
  Resize();
}

TerminalConsole::~TerminalConsole() {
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
  if (!shown_valid_) erase();
  for (const CellRun& run : shown_valid_ ? ScreenDiff(shown_, now) : WholeScreen()) DrawRun(run);
  std::memcpy(shown_.data(), Cells(), kScreenBytes);
  shown_valid_ = true;
  const int cursor = CursorVisible() ? 1 : 0;
  if (cursor != cursor_shown_) {
    curs_set(cursor);
    cursor_shown_ = cursor;
  }
  if (cursor) move(CursorRow(), CursorCol());
  cursor_row_shown_ = CursorRow();
  cursor_col_shown_ = CursorCol();
  notice_shown_ = false;
  refresh();
}

void TerminalConsole::DrawRun(const CellRun& run) {
  cchar_t cells[kScreenCols];
  for (int i = 0; i < run.length; ++i) {
    const size_t at = Offset(run.row, run.col + i);
    const TerminalStyle style = StyleOfAttr(Cells()[at + 1], has_colors() ? COLORS : 0);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.blink) attrs |= A_BLINK;
    if (style.reverse) attrs |= A_REVERSE;
    const wchar_t glyph[2] = {wchar_t(Cp437Glyph(Cells()[at])), L'\0'};
    setcchar(&cells[i], glyph, attrs, PairOf(style.foreground, style.background), nullptr);
  }
  mvadd_wchnstr(run.row, run.col, cells, run.length);
}

// Pairs are made as colours are first used: a screen uses few of the 128
// combinations, and a terminal with 8 colours may offer only 64 pairs.
short TerminalConsole::PairOf(int foreground, int background) {
  if (foreground < 0 || background < 0) return 0;
  short& pair = pairs_[foreground][background];
  if (pair == 0 && next_pair_ < COLOR_PAIRS &&
      init_pair(next_pair_, short(foreground), short(background)) == OK)
    pair = next_pair_++;
  return pair;
}

void TerminalConsole::DrawTooSmallNotice() {
  char size_line[80];
  std::snprintf(size_line, sizeof size_line, "This one is %d x %d: please make it larger.", COLS,
                LINES);
  const char* texts[] = {"This program needs a terminal of at least 80 x 25.", size_line};
  erase();
  for (int i = 0; i < 2; ++i) {
    const int length = int(std::strlen(texts[i]));
    const int row = LINES / 2 - 1 + i, col = length < COLS ? (COLS - length) / 2 : 0;
    mvaddnstr(row, col, texts[i], COLS);
  }
  if (cursor_shown_ != 0) {
    curs_set(0);
    cursor_shown_ = 0;
  }
  shown_valid_ = false;
  notice_shown_ = true;
  refresh();
}

}  // namespace zeb
