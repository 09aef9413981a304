// The console on a real terminal, through ncursesw: the 80x25 cells are shown
// whenever the program is about to wait for a key or to block (see
// ShowPendingOutput), sending only the cells that changed, and keys are
// decoded from the raw bytes the terminal sends.
// The terminal is put back as it was on every way out: the destructor, exit,
// and every signal that ends the program (which then runs its default
// action).
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/console/console.h"
#include "platform/console/key_decoder.h"
#include "platform/console/screen_diff.h"
#include "platform/console/terminal_output.h"

struct screen;  // ncurses' SCREEN

namespace zeb {

class TerminalConsole : public Console {
 public:
  // The Esc timeout, unless the environment variable ZEB_ESC_DELAY_MS says
  // otherwise: a lone ESC byte is the Esc key once no more bytes follow it
  // within this time.
  static constexpr int kDefaultEscDelayMs = 50;

  // Takes over the terminal on `in_fd` and `out_fd` (by default the
  // program's standard input and output) in raw mode, so Ctrl-C is the key
  // 0003h. Returns null with `error` set when they are not a terminal,
  // $TERM is unknown to terminfo, or another TerminalConsole is open; the
  // descriptors are then left untouched. When the input is a terminal and
  // the output is not (a forms program captures it), the screen goes to the
  // controlling terminal, /dev/tty. They must stay open while the
  // console lives.
  static std::unique_ptr<TerminalConsole> Open(std::string& error, int in_fd = 0, int out_fd = 1);
  ~TerminalConsole() override;

  Key ReadKey() override;
  bool KeyWaiting() override;
  void Beep() override;
  // On a terminal smaller than 80x25 shows a notice instead, until it is
  // large enough again.
  void Present() override;

 private:
  enum class Wait { kInput, kTimeout, kResized };

  TerminalConsole(screen* s, std::FILE* in_file, std::FILE* out_file, int in_fd, int out_fd,
                  int esc_delay_ms);

  Wait WaitForInput(int timeout_ms);
  void ReadInput();
  void Resize();
  bool ShowsTheCells() const;
  void DrawCells();
  void DrawTooSmallNotice();

  screen* screen_;
  std::FILE* in_file_;
  std::FILE* out_file_;
  int in_fd_;
  int out_fd_;
  int owned_tty_fd_ = -1;  // the terminal opened because standard output is none
  int esc_delay_ms_;
  KeyDecoder keys_;                               // bytes read but not yet decoded
  std::array<uint8_t, kScreenBytes> shown_{};     // the cells the terminal shows
  bool shown_valid_ = false;                      // false: the terminal shows something else
  int cursor_shown_ = -1;                         // curs_set state, -1 unknown
  int cursor_row_shown_ = -1, cursor_col_shown_ = -1;
  bool notice_shown_ = false;                     // the too-small notice is up
  std::unique_ptr<TerminalOutput> output_;        // what draws the cells
};

}  // namespace zeb
