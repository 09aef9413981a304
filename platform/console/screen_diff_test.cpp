/*
 * Compares two screens that start out equal and checks which runs ScreenDiff reports after chosen
 * cells are changed. Each test gets a fresh fixture, alters only the second screen through Change,
 * and reads the result through Diff.
 */
#include "platform/console/screen_diff.h"

#include <gtest/gtest.h>

#include <array>

namespace zeb {
namespace {

class ScreenDiffTest : public testing::Test {
 protected:
  ScreenDiffTest() {
    // A std::array member starts with indeterminate values, so both are filled to begin equal.
    before_.fill(0);
    after_.fill(0);
  }
  void Change(int row, int col, bool attribute = false) {
    // Flipping one bit makes the byte differ, but a second call on the same cell would undo it.
    after_[Console::Offset(row, col) + (attribute ? 1 : 0)] ^= 1;
  }
  std::vector<CellRun> Diff() const { return ScreenDiff(before_, after_); }

  std::array<uint8_t, kScreenBytes> before_, after_;
};

TEST_F(ScreenDiffTest, EqualScreensNeedNothing) { EXPECT_TRUE(Diff().empty()); }

TEST_F(ScreenDiffTest, OneChangedCellIsOneRun) {
  Change(12, 40);
  EXPECT_EQ(Diff(), (std::vector<CellRun>{{12, 40, 1}}));
}

TEST_F(ScreenDiffTest, AnAttributeChangeCountsLikeACharacter) {
  Change(0, 0, true);
  Change(24, 79, true);
  EXPECT_EQ(Diff(), (std::vector<CellRun>{{0, 0, 1}, {24, 79, 1}}));
}

// Cell 79 of row 3 and cell 0 of row 4 are neighbours in memory, yet must give separate runs.
TEST_F(ScreenDiffTest, NeighboursJoinButRowsAndGapsSplit) {
  for (int col = 77; col < 80; ++col) Change(3, col);
  Change(4, 0);
  Change(4, 1);
  Change(4, 5);
  EXPECT_EQ(Diff(), (std::vector<CellRun>{{3, 77, 3}, {4, 0, 2}, {4, 5, 1}}));
}

TEST_F(ScreenDiffTest, AllChangedIsTheWholeScreen) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col) Change(row, col);
  EXPECT_EQ(Diff(), WholeScreen());
  EXPECT_EQ(WholeScreen().size(), size_t(kScreenRows));
}

}  // namespace
}  // namespace zeb
