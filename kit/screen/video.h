// The video cell layer: text, rectangles, boxes and the cursor on the
// program's console. Two output paths give the same picture: the BIOS path
// (`BiosOutput` set) moves the cursor onto each cell it writes, as the video
// BIOS did; the direct path writes the cells and leaves the cursor alone.
// All coordinates are (row, col) from 0; writes off the screen are dropped.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/console/console.h"

namespace zeb {

// The console drawn on is the one of UseConsole (platform/console/console.h).

// B800h, or B000h in video mode 7; 0 until `DetectVideoMode` runs.
extern uint16_t ScreenSegment;
// Never set: direct writes do not wait for a display retrace.
extern uint16_t SnowWait;

// Reads the console's video mode and sets `ScreenSegment`.
void DetectVideoMode();

// Writes the bytes of `text` up to a NUL from (row, col) rightwards in attr.
void PutText(int row, int col, uint8_t attr, std::string_view text);
// As PutText, at most n characters.
void PutTextN(int row, int col, uint8_t attr, std::string_view text, int n);
// 80 blanks in attr on the row.
void ClearLine(int row, uint8_t attr);
// Clears the screen in 07h and puts the cursor at (0, 0).
void ClearScreen();
// Scrolls the rectangle from (top, left) to (top + rows, left + cols), both
// corners included (rows and cols are corner differences), by `lines` (0
// clears it), up or down, filling with blanks in attr.
void ScrollRect(int top, int left, int rows, int cols, uint8_t attr, int lines, bool down);
// Copies rows x cols cells between the screen and `buffer`, row by row;
// the buffer holds at least rows * cols * 2 bytes (a shorter one is a
// caller fault: nothing is copied).
void SaveRect(std::span<uint8_t> buffer, int top, int left, int rows, int cols);
void RestoreRect(std::span<const uint8_t> buffer, int top, int left, int rows, int cols);
// Places the hardware cursor; row 26 hides it.
void SetCursor(int row, int col);
// Frame style 1-7 around the interior of height x width whose upper-left
// interior cell is (top, left); leaves the cursor at (top, left).
void DrawBox(int style, int top, int left, int height, int width, uint8_t attr);
// An off-screen 80x25 image, laid out like the screen (4000 bytes).
void FillCellBuffer(std::span<uint8_t> image, uint8_t attr);
// Writes `text` (up to a NUL) from (row, col) cell after cell: a text longer
// than the rest of the row runs on into the rows below, up to the image's end.
void PutTextInBuffer(std::span<uint8_t> image, int row, int col, uint8_t attr,
                     std::string_view text);

// The DOS console output routine: teletype writes at the cursor that keep
// each cell's attribute; CR returns, LF goes down a row, scrolling at the
// bottom.
void ConsoleWrite(std::string_view text);

}  // namespace zeb
