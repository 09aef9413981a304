// Window save areas: allocation, the shadow and frame, and the guard check
// on closing.
#include "kit/screen/window.h"

#include "kit/screen/keyboard.h"
#include "kit/screen/memory.h"
#include "kit/screen/video.h"

namespace zeb {
namespace {

constexpr uint8_t kShadowAttr = 0x07;
constexpr int kMaxSaved = 0xFFFF;  // a header word holds the saved size

// Both window messages are console output at the start of their row, so
// they keep the attributes of the cells they land on.
void ShowWindowMessage(int row, std::string_view text) {
  SetCursor(row, 0);
  ConsoleWrite(text);
  GetKey();
}

// Both rectangles run under the frame's right and bottom edges, so the shadow must be drawn before
// the frame covers them. Two columns at the right and one row below stay visible.
void DrawShadow(int row, int col, int height, int width) {
  ScrollRect(row, col + width, height + 1, 2, kShadowAttr, 0, false);
  ScrollRect(row + height, col + 1, 1, width, kShadowAttr, 0, false);
}

WindowHandle Open(int style, int row, int col, int height, int width, uint8_t frame_attr,
                  uint8_t inside_attr, bool shadow, bool report_shortage) {
  // The saved area includes the frame and the shadow: an interior of 5 x 20 with a shadow needs 8
  // rows and 24 columns.
  const int rows = height + 2 + shadow;
  const int cols = width + 2 + 2 * shadow;
  if (height < 0 || width < 0 || rows > kMaxSaved || cols > kMaxSaved) return nullptr;
  auto window = std::make_unique<WindowBlock>();
  if (!window->Allocate(rows, cols)) {
    if (report_shortage) ShowWindowMessage(24, "popup-fmalloc");
    return nullptr;
  }
  // The cells must be saved before the shadow or frame is drawn, or closing would bring those back
  // instead of the old screen.
  SaveRect(window->Cells(), row - 1, col - 1, rows, cols);
  if (shadow) DrawShadow(row, col, height, width);
  if (style != 0) {
    DrawBox(style, row, col, height, width, frame_attr);
    if (inside_attr != frame_attr && height > 0 && width > 0)
      ScrollRect(row, col, height - 1, width - 1, inside_attr, 0, false);
  } else {
    // Style 0 has no frame: the whole outer rectangle is blanked in frame_attr, and inside_attr is
    // not used.
    ScrollRect(row - 1, col - 1, height + 1, width + 1, frame_attr, 0, false);
  }
  window->SetHeader(row - 1, col - 1, rows, cols);
  return window;
}

}  // namespace

bool WindowBlock::Allocate(int rows, int cols) {
  if (rows < 0 || cols < 0) return false;
  if (!TryAllocate(bytes_, BlockSize(rows, cols))) return false;
  // The guard is the block's last byte, just behind the cells, where a write running past them
  // changes it.
  bytes_.back() = kGuard;
  return true;
}

// Top and left are stored signed, because a window at row 0 or column 0 has a saved area that
// begins at -1.
void WindowBlock::SetHeader(int top, int left, int rows, int cols) {
  StoreI16(&bytes_[kTop], int16_t(top));
  StoreI16(&bytes_[kLeft], int16_t(left));
  StoreU16(&bytes_[kRows], uint16_t(rows));
  StoreU16(&bytes_[kCols], uint16_t(cols));
}

std::span<uint8_t> WindowBlock::Cells() {
  // Leaves out the header in front and the guard byte behind. Allocate must have succeeded first,
  // or the size would wrap below zero.
  return std::span<uint8_t>(bytes_).subspan(kHeaderSize, bytes_.size() - kHeaderSize - 1);
}

WindowHandle OpenWindow(int style, int row, int col, int height, int width, uint8_t frame_attr,
                        uint8_t inside_attr, bool shadow) {
  return Open(style, row, col, height, width, frame_attr, inside_attr, shadow, true);
}

WindowHandle OpenWindowQuietly(int style, int row, int col, int height, int width,
                               uint8_t frame_attr, uint8_t inside_attr, bool shadow) {
  return Open(style, row, col, height, width, frame_attr, inside_attr, shadow, false);
}

// Overlapping windows must be closed in the reverse order of opening, since each one puts back
// what it found beneath it. The handle is null afterwards, so closing it again does nothing.
void CloseWindow(WindowHandle& window) {
  if (!window) return;
  // A changed guard is reported and waits for a key, but the cells are still put back.
  if (!window->GuardIntact()) ShowWindowMessage(22, "wd error");
  RestoreRect(window->Cells(), window->Top(), window->Left(), window->Rows(), window->Cols());
  window.reset();
}

}  // namespace zeb
