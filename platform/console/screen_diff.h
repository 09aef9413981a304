// Which cells a backend must send: the runs of cells that differ between
// what the terminal shows and what the program has drawn since.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/console/console.h"

namespace zeb {

// `length` cells from (row, col); a run never crosses a row's end.
struct CellRun {
  int row;
  int col;
  int length;
  bool operator==(const CellRun&) const = default;
};

using ScreenCells = std::span<const uint8_t, kScreenBytes>;

// The runs of changed cells (character or attribute), top to bottom and
// left to right; none when the two screens are equal.
std::vector<CellRun> ScreenDiff(ScreenCells before, ScreenCells after);

// Every row as one run: what a terminal that shows nothing yet needs.
std::vector<CellRun> WholeScreen();

}  // namespace zeb
