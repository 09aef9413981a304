/*
 * Checks pop-up windows by comparing the console's cells with before_, the copy of the screen
 * taken ahead of each opening. The tests open a window, look at the drawn cells or at the bytes of
 * its block, and in most cases close it and expect the old cells back. The console also records
 * each wait for a key with the screen as it stood then, so an empty Reads() shows that no message
 * held up the program. Tests that expect a message queue its key first with Type.
 */
#include "kit/screen/window.h"

#include <gtest/gtest.h>

#include "kit/screen/screen_test_support.h"

namespace zeb {
namespace {

using WindowTest = testing::PatternScreenTest;

TEST_F(WindowTest, OpenAndCloseGiveTheScreenBackExactly) {
  struct Case {
    int style;
    bool shadow;
    bool bios;
    int row, col, height, width;
  };
  // The fourth case starts at (0, 0), so its frame lies at row -1 and column -1 and the header
  // must hold negative positions. The last one has its frame corner at (19, 69) and saves 9 rows
  // by 19 columns, down to row 27 and across to column 87.
  constexpr Case kCases[] = {
      {1, false, false, 5, 10, 3, 20}, {2, true, false, 5, 10, 3, 20},
      {0, true, true, 2, 40, 10, 30},  {1, true, true, 0, 0, 23, 76},
      {2, true, false, 20, 70, 6, 15},  // runs off the bottom right
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "style " << c.style << " shadow " << c.shadow << " bios "
                                      << c.bios << " at " << c.row << "," << c.col);
    settings().BiosOutput = c.bios;
    WindowHandle w = OpenWindow(c.style, c.row, c.col, c.height, c.width, 0x1E, 0x1F, c.shadow);
    ASSERT_NE(w, nullptr);
    // Without this check a window that drew nothing at all would pass the comparison after
    // closing.
    EXPECT_NE(console_.AllCells(), before_);
    CloseWindow(w);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(console_.AllCells(), before_);
  }
  EXPECT_TRUE(console_.Reads().empty());
}

TEST_F(WindowTest, BlockHoldsHeaderSavedCellsAndGuard) {
  WindowHandle w = OpenWindow(1, 5, 10, 3, 20, 0x1E, 0x1E, true);
  ASSERT_NE(w, nullptr);
  // Interior, two frame lines and the shadow: 6 rows by 24 columns, hence 6 x 24 x 2 + 9 = 297
  // bytes.
  const int rows = 3 + 2 + 1, cols = 20 + 2 + 2;
  const std::span<const uint8_t> bytes = std::as_const(*w).Bytes();
  ASSERT_EQ(bytes.size(), size_t(rows * cols * 2 + 9));
  EXPECT_EQ(bytes[0], 4);  // top 4, little-endian
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 9);
  EXPECT_EQ(bytes[4], rows);
  EXPECT_EQ(bytes[6], cols);
  EXPECT_EQ(bytes.back(), 0x01);
  // The first saved cell is the one under the upper-left frame corner.
  EXPECT_EQ(bytes[8], before_[Console::Offset(4, 9)]);
  // A cell is saved as its character followed by its attribute, so a row takes 48 bytes here and
  // the second one starts at 8 + 48 = 56.
  EXPECT_EQ(bytes[9], before_[Console::Offset(4, 9) + 1]);
  // The first cell of the second saved row.
  EXPECT_EQ(bytes[8 + cols * 2], before_[Console::Offset(5, 9)]);
}

TEST_F(WindowTest, DrawsFrameInteriorAndShadow) {
  // The frame covers rows 4 to 8 and columns 9 to 16, which puts the shadow in columns 17 and 18
  // and in row 9.
  WindowHandle w = OpenWindow(1, 5, 10, 3, 6, 0x1E, 0x2F, true);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(console_.Text(4, 9, 8), "┌──────┐");
  EXPECT_EQ(console_.Text(6, 9, 8), "│      │");
  EXPECT_EQ(console_.Text(8, 9, 8), "└──────┘");
  EXPECT_EQ(console_.Attr(4, 9), 0x1E);
  EXPECT_EQ(console_.Attr(6, 10), 0x2F);
  EXPECT_EQ(console_.Attr(6, 15), 0x2F);
  // The shadow: two columns at the right from row 5 down to the row under
  // the frame, and that row from two columns right of the left frame.
  for (int r = 5; r <= 9; ++r)
    for (int c = 17; c <= 18; ++c) {
      SCOPED_TRACE(::testing::Message() << r << "," << c);
      EXPECT_EQ(console_.Char(r, c), ' ');
      EXPECT_EQ(console_.Attr(r, c), 0x07);
    }
  for (int c = 11; c <= 16; ++c) EXPECT_EQ(console_.Attr(9, c), 0x07) << c;
  const std::vector<uint8_t> now = console_.AllCells();
  // The first four cells lie inside the saved rectangle but are not drawn on, because the shadow
  // starts one row down and two columns in. The last two lie just beyond it.
  for (auto [r, c] : {std::pair{4, 17}, {4, 18}, {9, 9}, {9, 10}, {10, 17}, {5, 19}}) {
    SCOPED_TRACE(::testing::Message() << "untouched " << r << "," << c);
    EXPECT_EQ(now[Console::Offset(r, c)], before_[Console::Offset(r, c)]);
    EXPECT_EQ(now[Console::Offset(r, c) + 1], before_[Console::Offset(r, c) + 1]);
  }
}

TEST_F(WindowTest, StyleZeroClearsInteriorAndFrameRowsInFrameAttr) {
  WindowHandle w = OpenWindow(0, 5, 10, 2, 4, 0x3A, 0x4B, false);
  ASSERT_NE(w, nullptr);
  for (int r = 4; r <= 7; ++r) {
    EXPECT_EQ(console_.Text(r, 9, 6), "      ") << r;
    EXPECT_EQ(console_.Attr(r, 9), 0x3A) << r;
    EXPECT_EQ(console_.Attr(r, 14), 0x3A) << r;
    // Column 15 is the first one past the frame columns 9 to 14, so the pattern must still show
    // there.
    EXPECT_NE(console_.Char(r, 15), ' ') << r;
  }
}

TEST_F(WindowTest, NestedWindowsClosedInReverseOrder) {
  WindowHandle outer = OpenWindow(2, 3, 5, 15, 60, 0x1E, 0x1F, true);
  // The inner window saves this state, outer window included. It reaches from column 29 to 72
  // while the outer one ends at 67, so both window and background cells have to come back.
  const std::vector<uint8_t> with_outer = console_.AllCells();
  WindowHandle inner = OpenWindow(1, 8, 30, 4, 40, 0x4F, 0x4F, true);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  CloseWindow(inner);
  EXPECT_EQ(console_.AllCells(), with_outer);
  CloseWindow(outer);
  EXPECT_EQ(console_.AllCells(), before_);
  EXPECT_TRUE(console_.Reads().empty());  // no "wd error" waited for a key
}

TEST_F(WindowTest, DamagedGuardShowsWdErrorAndStillRestores) {
  console_.Type("x");
  WindowHandle w = OpenWindow(2, 5, 10, 3, 20, 0x1E, 0x1F, true);
  ASSERT_NE(w, nullptr);
  w->Bytes().back() = 0x00;
  CloseWindow(w);
  EXPECT_EQ(w, nullptr);
  ASSERT_EQ(console_.Reads().size(), 1u);
  // Reads()[0] is the screen at the moment the key was awaited.
  EXPECT_EQ(console_.Reads()[0].Bytes(22, 0, 8), "wd error");
  EXPECT_EQ(console_.KeysLeft(), 0u);
  // Row 22 lies outside the window, so the message stays; all else is back.
  std::vector<uint8_t> expected = before_;
  // Only the character bytes change, since the message leaves the attributes as they were.
  for (int c = 0; c < 8; ++c) expected[Console::Offset(22, c)] = uint8_t("wd error"[c]);
  EXPECT_EQ(console_.AllCells(), expected);
}

TEST_F(WindowTest, NoMemoryShowsPopupFmallocAndReturnsNull) {
  console_.Type("k");
  FailAllocations(1);
  WindowHandle w = OpenWindow(1, 5, 10, 3, 20, 0x1E, 0x1F, true);
  EXPECT_EQ(w, nullptr);
  ASSERT_EQ(console_.Reads().size(), 1u);
  EXPECT_EQ(console_.KeysLeft(), 0u);
  std::vector<uint8_t> expected = before_;
  for (int c = 0; c < 13; ++c) expected[Console::Offset(24, c)] = uint8_t("popup-fmalloc"[c]);
  EXPECT_EQ(console_.AllCells(), expected);  // console output keeps the attributes
  // The shortage passes: the next window opens and closes as usual.
  WindowHandle again = OpenWindow(1, 5, 10, 3, 20, 0x1E, 0x1F, true);
  ASSERT_NE(again, nullptr);
  CloseWindow(again);
  EXPECT_EQ(console_.AllCells(), expected);
  EXPECT_EQ(console_.Reads().size(), 1u);
}

TEST_F(WindowTest, NegativeSizeIsRefusedQuietly) {
  EXPECT_EQ(OpenWindow(1, 5, 10, -1, 20, 0x1E, 0x1F, false), nullptr);
  EXPECT_EQ(OpenWindow(1, 5, 10, 3, -4, 0x1E, 0x1F, true), nullptr);
  EXPECT_EQ(console_.AllCells(), before_);
  EXPECT_TRUE(console_.Reads().empty());
  // Closing an empty handle must be harmless, because a refused opening leaves the caller with
  // one.
  WindowHandle none;
  CloseWindow(none);
  EXPECT_EQ(console_.AllCells(), before_);
}

}  // namespace
}  // namespace zeb
