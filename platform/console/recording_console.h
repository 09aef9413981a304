// Test support: a headless console that keeps the screen and cursor as they
// stood at every key read, so a test can see what a routine showed while it
// waited, even after it put the screen back (pop-ups, row-24 prompts).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console/cp437.h"
#include "platform/console/headless_console.h"

namespace zeb {

class RecordingConsole : public HeadlessConsole {
 public:
  struct Snapshot {
    std::array<uint8_t, kScreenBytes> cells;
    int cursor_row, cursor_col;

    // The raw CP437 bytes of `width` cells from (row, col).
    std::string Bytes(int row, int col, int width) const {
      std::string out;
      for (int c = col; c < col + width && c < kScreenCols; ++c)
        out += char(cells[Console::Offset(row, c)]);
      return out;
    }
    // The same cells as UTF-8 glyphs.
    std::string Text(int row, int col, int width) const {
      return Cp437ToUtf8(Bytes(row, col, width));
    }
    uint8_t Attr(int row, int col) const { return cells[Console::Offset(row, col) + 1]; }
  };

  using HeadlessConsole::HeadlessConsole;

  Key ReadKey() override {
    Snapshot shot;
    std::copy(Cells(), Cells() + kScreenBytes, shot.cells.begin());
    shot.cursor_row = CursorRow();
    shot.cursor_col = CursorCol();
    reads_.push_back(shot);
    return HeadlessConsole::ReadKey();
  }

  // One snapshot per key read, in order.
  const std::vector<Snapshot>& Reads() const { return reads_; }
  size_t Shots() const { return reads_.size(); }
  std::string ShotText(size_t shot, int row, int col, int width) const {
    return reads_.at(shot).Text(row, col, width);
  }
  uint8_t ShotAttr(size_t shot, int row, int col) const { return reads_.at(shot).Attr(row, col); }

  // Row 24 at each key read, trailing blanks removed.
  std::vector<std::string> MessageLines() const {
    std::vector<std::string> lines;
    for (const Snapshot& shot : reads_) {
      std::string line = shot.Text(24, 0, kScreenCols);
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return lines;
  }

  // Fills every cell with its own character and attribute, so that any
  // cell not put back shows.
  void FillWithPattern() {
    for (int r = 0; r < kScreenRows; ++r)
      for (int c = 0; c < kScreenCols; ++c) {
        Cells()[Offset(r, c)] = uint8_t('A' + (r * 3 + c) % 26);
        Cells()[Offset(r, c) + 1] = uint8_t(0x10 + (r * 5 + c) % 0xE0);
      }
  }

  std::vector<uint8_t> AllCells() const { return {Cells(), Cells() + kScreenBytes}; }

 private:
  std::vector<Snapshot> reads_;
};

}  // namespace zeb
