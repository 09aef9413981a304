// The bytes that show changed cells on a terminal, written by us rather than
// by ncurses, whose every update ends by putting the attributes and the
// character set back to normal (24 bytes on an xterm) and sets the two
// colours in two sequences. Here one combined SGR sets what a cell needs
// (where the terminal's capabilities are ANSI SGRs, as on every terminal
// emulator in use; else the capabilities one by one), nothing is reset
// until the program leaves, and a cursor already in place is not moved.
// Capabilities come from the terminfo entry ncurses set up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console/screen_diff.h"
#include "platform/console/terminal_style.h"

namespace zeb {

class TerminalOutput {
 public:
  // `colors`: the terminal's colour count (0 without colours).
  explicit TerminalOutput(int colors);

  // Appends what draws `run` of `cells` (video memory: character, attribute).
  void Draw(const uint8_t* cells, const CellRun& run, std::string& out);
  void MoveTo(int row, int col, std::string& out);
  void ShowCursor(bool visible, std::string& out);
  // Clears the screen (before a whole redraw).
  void Clear(std::string& out);
  // Someone else wrote to the terminal: its attributes, cursor place and
  // visibility are unknown.
  void Forget();

 private:
  void SetStyle(const TerminalStyle& style, std::string& out);

  int colors_;
  bool ansi_ = false;  // setaf, setab, bold, blink and rev are "ESC [ n m"
  bool style_known_ = false;
  TerminalStyle style_{};
  int row_ = -1, col_ = -1;  // the cursor, -1: unknown
  int cursor_visible_ = -1;
};

}  // namespace zeb
