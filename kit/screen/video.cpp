// The video cell layer over the console's cell array.
#include "kit/screen/video.h"

#include <algorithm>
#include <string>

#include "kit/screen/settings.h"

namespace zeb {
namespace {

bool OnScreen(int row, int col) {
  return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols;
}

// Off-screen cells are dropped here, so callers can loop over a partly visible rectangle without
// clipping it. A cell is two bytes, character first and attribute second.
void WriteCell(int row, int col, uint8_t ch, uint8_t attr) {
  if (!OnScreen(row, col)) return;
  uint8_t* cell = TheConsole().Cells() + Console::Offset(row, col);
  cell[0] = ch;
  cell[1] = attr;
}

// The BIOS path writes a cell by placing the cursor on it first.
void BiosWriteCell(int row, int col, uint8_t ch, uint8_t attr) {
  // The cursor is placed before WriteCell checks the bounds, so on this path even a dropped cell
  // has its cursor call.
  TheConsole().SetCursor(row, col);
  WriteCell(row, col, ch, attr);
}

void PutCell(int row, int col, uint8_t ch, uint8_t attr) {
  if (settings().BiosOutput)
    BiosWriteCell(row, col, ch, attr);
  else
    WriteCell(row, col, ch, attr);
}

// Teletype output (INT 10h AH=0Eh): the character at the cursor with the
// cell's attribute kept, then the cursor one on.
void Teletype(uint8_t ch) {
  // Nothing wraps here: after column 79 the cursor is sent to column 80, and the wrap is left to
  // ConsoleWrite, which tests for that.
  Console& console = TheConsole();
  const int row = console.CursorRow(), col = console.CursorCol();
  if (OnScreen(row, col)) console.Cells()[Console::Offset(row, col)] = ch;
  console.SetCursor(row, col + 1);
}

// One row per style, indexed by style - 1. The columns follow the order of FramePart, so the table
// and the enum must change together.
constexpr uint8_t kFrames[7][8] = {
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xDC, 0xDC, 0xDC, 0xDD, 0xDF, 0xDF, 0xDF, 0xDE},
    {0x20, 0x1E, 0x20, 0x11, 0x20, 0x1F, 0x1F, 0x10},
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},
    {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},
};
enum FramePart { kUpperLeft, kTop, kUpperRight, kLeftEdge, kLowerLeft, kLowerRight, kBottom,
                 kRightEdge };

}  // namespace

uint16_t ScreenSegment = 0;
uint16_t SnowWait = 0;

void DetectVideoMode() { ScreenSegment = TheConsole().VideoMode() == 7 ? 0xB000 : 0xB800; }

// Stops at the first of three limits: n, the view's end or a NUL. The size test stands before
// text[i], which keeps the read inside the view; a zero or negative n writes nothing.
void PutTextN(int row, int col, uint8_t attr, std::string_view text, int n) {
  for (int i = 0; i < n && size_t(i) < text.size() && text[i] != '\0'; ++i)
    PutCell(row, col + i, uint8_t(text[i]), attr);
}

void PutText(int row, int col, uint8_t attr, std::string_view text) {
  // The length is capped before it is narrowed to int, since a larger size could turn negative and
  // write nothing.
  PutTextN(row, col, attr, text, int(std::min<size_t>(text.size(), 0x7FFFFFFF)));
}

void ClearLine(int row, uint8_t attr) { PutText(row, 0, attr, std::string(80, ' ')); }

void ClearScreen() {
  // 24 and 79 are corner differences, so this covers 25 rows of 80 columns.
  ScrollRect(0, 0, 24, 79, 0x07, 0, false);
  SetCursor(0, 0);
}

void ScrollRect(int top, int left, int rows, int cols, uint8_t attr, int lines, bool down) {
  // The far corner is taken from the unclipped top and left, so this must precede the clamping
  // below. With top -1 and rows 3 the bottom is 2; clamping first would give 3.
  const int bottom = std::min(top + rows, kScreenRows - 1);
  const int right = std::min(left + cols, kScreenCols - 1);
  top = std::max(top, 0);
  left = std::max(left, 0);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // Zero, a negative count or one of at least the height becomes the full height; the copy loops
  // then do nothing and the fill blanks every row.
  if (lines <= 0 || lines >= height) lines = height;
  uint8_t* cells = TheConsole().Cells();
  const size_t span = size_t(right - left + 1) * 2;
  if (!down) {
    for (int r = top; r + lines <= bottom; ++r)
      std::copy_n(cells + Console::Offset(r + lines, left), span, cells + Console::Offset(r, left));
    for (int r = std::max(top, bottom - lines + 1); r <= bottom; ++r)
      for (int c = left; c <= right; ++c) WriteCell(r, c, ' ', attr);
  } else {
    // Going down needs the opposite order, bottom row first, for the same reason.
    for (int r = bottom; r - lines >= top; --r)
      std::copy_n(cells + Console::Offset(r - lines, left), span, cells + Console::Offset(r, left));
    for (int r = top; r < top + lines && r <= bottom; ++r)
      for (int c = left; c <= right; ++c) WriteCell(r, c, ' ', attr);
  }
}

void SaveRect(std::span<uint8_t> buffer, int top, int left, int rows, int cols) {
  if (rows <= 0 || cols <= 0 || buffer.size() < size_t(rows) * cols * 2) return;
  const Console& console = TheConsole();
  size_t at = 0;
  for (int r = top; r < top + rows; ++r) {
    for (int c = left; c < left + cols; ++c, at += 2) {
      if (settings().BiosOutput) TheConsole().SetCursor(r, c);
      // An off-screen cell still takes its two bytes, as a blank in 07h, so later cells keep their
      // places and RestoreRect with the same rectangle lines up.
      buffer[at] = OnScreen(r, c) ? console.Char(r, c) : ' ';
      buffer[at + 1] = OnScreen(r, c) ? console.Attr(r, c) : 0x07;
    }
  }
}

void RestoreRect(std::span<const uint8_t> buffer, int top, int left, int rows, int cols) {
  if (rows <= 0 || cols <= 0 || buffer.size() < size_t(rows) * cols * 2) return;
  size_t at = 0;
  for (int r = top; r < top + rows; ++r)
    for (int c = left; c < left + cols; ++c, at += 2) PutCell(r, c, buffer[at], buffer[at + 1]);
}

void SetCursor(int row, int col) { TheConsole().SetCursor(row, col); }

void DrawBox(int style, int top, int left, int height, int width, uint8_t attr) {
  if (style < 1 || style > 7 || height < 1 || width < 1) return;
  const uint8_t* f = kFrames[style - 1];
  // The clearing must come first: Teletype keeps the attribute it finds, so this call is what
  // gives the frame its colour. Height + 1 and width + 1 are corner differences that reach the
  // frame on the far sides.
  ScrollRect(top - 1, left - 1, height + 1, width + 1, attr, 0, false);
  SetCursor(top - 1, left - 1);
  Teletype(f[kUpperLeft]);
  for (int i = 0; i < width; ++i) Teletype(f[kTop]);
  Teletype(f[kUpperRight]);
  for (int r = top; r < top + height; ++r) {
    SetCursor(r, left - 1);
    Teletype(f[kLeftEdge]);
    SetCursor(r, left + width);
    Teletype(f[kRightEdge]);
  }
  SetCursor(top + height, left - 1);
  Teletype(f[kLowerLeft]);
  for (int i = 0; i < width; ++i) Teletype(f[kBottom]);
  Teletype(f[kLowerRight]);
  SetCursor(top, left);
}

void FillCellBuffer(std::span<uint8_t> image, uint8_t attr) {
  // Testing i + 1 keeps a whole cell inside the image; an odd last byte is left alone.
  for (size_t i = 0; i + 1 < image.size() && i < kScreenBytes; i += 2) {
    image[i] = ' ';
    image[i + 1] = attr;
  }
}

void PutTextInBuffer(std::span<uint8_t> image, int row, int col, uint8_t attr,
                     std::string_view text) {
  if (!OnScreen(row, col)) return;
  for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    // The offset simply runs on past column 79: row 3, column 79 is at 638 and the next character
    // at 640, which is row 4, column 0.
    const size_t at = size_t(row) * 160 + (col + i) * 2;
    if (at + 1 >= image.size()) break;
    image[at] = uint8_t(text[i]);
    image[at + 1] = attr;
  }
}

void ConsoleWrite(std::string_view text) {
  Console& console = TheConsole();
  for (char ch : text) {
    if (ch == '\0') break;
    int row = console.CursorRow(), col = console.CursorCol();
    if (ch == '\r') {
      console.SetCursor(row, 0);
      continue;
    }
    // A full row wraps only when another character arrives, so text ending in the last column does
    // not scroll, and a CR there still returns to the start of the same row.
    if (ch == '\n' || col >= kScreenCols) {
      if (row >= kScreenRows - 1) {
        ScrollRect(0, 0, 24, 79, 0x07, 1, false);
        // After the scroll, row + 1 below gives the bottom row, also when the cursor was on a row
        // under the screen.
        row = kScreenRows - 2;
      }
      console.SetCursor(row + 1, ch == '\n' ? col : 0);
      // LF is finished here with its column kept; a wrapped character goes on to be written at
      // column 0 of the new row.
      if (ch == '\n') continue;
    }
    Teletype(uint8_t(ch));
  }
}

}  // namespace zeb
