// Pop-up windows: a rectangle drawn over the screen whose background is
// saved first and put back on closing, so screens stack without redrawing.
// Windows close in the reverse order of opening, since each one saved the
// screen as the windows before it left it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/recordmgr/little_endian.h"

namespace zeb {

// The save area of one open window, one block of bytes:
//   0 u16 saved top row (the frame row), 2 u16 saved left column,
//   4 u16 saved rows, 6 u16 saved columns (little-endian, the two positions
//   as signed values), 8 the saved cells as SaveRect stores them,
//   last byte the guard 01h.
// Its size is saved rows x saved columns x 2 + 9.
class WindowBlock {
 public:
  static constexpr size_t kHeaderSize = 8;
  static constexpr uint8_t kGuard = 0x01;

  // Takes a block of the right size for rows x cols saved cells; false,
  // and no block, when memory is short.
  bool Allocate(int rows, int cols);
  static size_t BlockSize(int rows, int cols) {
    return size_t(rows) * size_t(cols) * 2 + kHeaderSize + 1;
  }

  int Top() const { return LoadI16(&bytes_[kTop]); }
  int Left() const { return LoadI16(&bytes_[kLeft]); }
  int Rows() const { return LoadU16(&bytes_[kRows]); }
  int Cols() const { return LoadU16(&bytes_[kCols]); }
  void SetHeader(int top, int left, int rows, int cols);

  // The whole block, header first and guard byte last; a caller may write
  // into it (a test damages the guard this way).
  std::span<uint8_t> Bytes() { return bytes_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  // The saved cells between header and guard.
  std::span<uint8_t> Cells();
  bool GuardIntact() const { return !bytes_.empty() && bytes_.back() == kGuard; }

 private:
  static constexpr size_t kTop = 0, kLeft = 2, kRows = 4, kCols = 6;

  std::vector<uint8_t> bytes_;
};

// Owns an open window's block; null when no window is open.
using WindowHandle = std::unique_ptr<WindowBlock>;

// Opens a window whose upper-left interior cell is (row, col), height rows
// by width columns, the frame one cell outside the interior. Style 1-7 draws
// that frame in frame_attr (and clears the interior in inside_attr when it
// differs); style 0 draws no frame and clears interior and frame row in
// frame_attr. A shadow adds two columns at the right and one row below, in
// 07h, saved with the rest. When memory is short it shows "popup-fmalloc" at
// (24, 0), waits for a key and returns null; a negative or oversized height
// or width is a caller fault and returns null without touching the screen.
WindowHandle OpenWindow(int style, int row, int col, int height, int width, uint8_t frame_attr,
                        uint8_t inside_attr, bool shadow);

// As OpenWindow, but a shortage of memory returns null without a message,
// for callers that report it their own way.
WindowHandle OpenWindowQuietly(int style, int row, int col, int height, int width,
                               uint8_t frame_attr, uint8_t inside_attr, bool shadow);

// Puts the saved cells back and frees the block, leaving `window` null;
// nothing when it is null already. A damaged guard byte shows "wd error" at
// (22, 0) and waits for a key before the background is restored all the same.
void CloseWindow(WindowHandle& window);

}  // namespace zeb
