// Cell-by-cell comparison of two 80x25 screens.
#include "platform/console/screen_diff.h"

namespace zeb {
namespace {

bool SameCell(ScreenCells a, ScreenCells b, int row, int col) {
  // A cell is two bytes, the character and then its attribute, so both are compared.
  const size_t at = Console::Offset(row, col);
  return a[at] == b[at] && a[at + 1] == b[at + 1];
}

}  // namespace

std::vector<CellRun> ScreenDiff(ScreenCells before, ScreenCells after) {
  std::vector<CellRun> runs;
  for (int row = 0; row < kScreenRows; ++row) {
    int col = 0;
    while (col < kScreenCols) {
      if (SameCell(before, after, row, col)) {
        ++col;
        continue;
      }
      // This cell is known to differ, so a run has at least one cell. Changes in columns 0, 1 and
      // 5 give runs of length 2 and 1.
      const int start = col;
      while (col < kScreenCols && !SameCell(before, after, row, col)) ++col;
      runs.push_back({row, start, col - start});
    }
  }
  return runs;
}

std::vector<CellRun> WholeScreen() {
  std::vector<CellRun> runs;
  // The order matches ScreenDiff's, so the two results can be compared directly.
  for (int row = 0; row < kScreenRows; ++row) runs.push_back({row, 0, kScreenCols});
  return runs;
}

}  // namespace zeb
