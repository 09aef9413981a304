// The 80x25 cells that stand in for PC text video memory, the hardware
// cursor, and the keyboard. Backends only show the cells and supply keys;
// everything the programs draw is written into `Cells()`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/console/key_codes.h"

namespace zeb {

constexpr int kScreenRows = 25, kScreenCols = 80;
constexpr size_t kScreenBytes = size_t(kScreenRows) * kScreenCols * 2;

class Console {
 public:
  Console();
  // A console in use (UseConsole) stops being used.
  virtual ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Video memory: cell (row, col) is at byte (row * 80 + col) * 2, the
  // character byte (CP437) then the attribute byte.
  uint8_t* Cells() { return cells_.data(); }
  const uint8_t* Cells() const { return cells_.data(); }
  uint8_t Char(int row, int col) const { return cells_[Offset(row, col)]; }
  uint8_t Attr(int row, int col) const { return cells_[Offset(row, col) + 1]; }

  // The hardware cursor. A row outside 0-24 (the system uses 26) hides it.
  void SetCursor(int row, int col) {
    cursor_row_ = row;
    cursor_col_ = col;
  }
  int CursorRow() const { return cursor_row_; }
  int CursorCol() const { return cursor_col_; }
  bool CursorVisible() const {
    return cursor_row_ >= 0 && cursor_row_ < kScreenRows && cursor_col_ >= 0 &&
           cursor_col_ < kScreenCols;
  }

  // The BIOS video mode the console stands for: 3 (colour text) unless a
  // backend or test says 7 (monochrome).
  int VideoMode() const { return video_mode_; }
  void SetVideoMode(int mode) { video_mode_ = mode; }

  // Waits for a key and returns its code (never 0). The screen is brought
  // up to date first.
  virtual Key ReadKey() = 0;
  // Whether a key is waiting; shows the screen as it stands.
  virtual bool KeyWaiting() = 0;
  // The PC's bell.
  virtual void Beep() = 0;
  // Shows the cells now, without waiting for a key; cheap when nothing
  // changed since they were last shown.
  virtual void Present() {}

  static size_t Offset(int row, int col) { return (size_t(row) * kScreenCols + col) * 2; }

 private:
  std::array<uint8_t, kScreenBytes> cells_;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  int video_mode_ = 3;
};

// The console every screen routine draws on; set once at start-up (tests
// set a headless one). It must outlive all drawing; TheConsole() may only be
// called while one is in use.
void UseConsole(Console& console);
Console& TheConsole();

// What the program wrote is on the screen before it blocks: every routine
// that may keep the program waiting (a print job, a file copy, a pause, a
// record-manager call) calls this first, and it shows the cells of the
// console in use. Nothing when none is in use.
void ShowPendingOutput();

}  // namespace zeb
