/*
 * Draws through the video layer onto a HeadlessConsole and checks the text, attributes and cursor
 * left there. The settings and the current console are shared by the whole program, so each
 * fixture resets the one and installs its own console as the other before a test body runs. Cases
 * whose result must hold for both output paths, or whose cursor differs between them, are
 * parameterized and run once per path. The remaining cases run once, with the settings as the
 * reset leaves them.
 */
#include "kit/screen/video.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/screen/settings.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

// The bool parameter is the value of BiosOutput: true runs a case on the BIOS path, false on the
// direct one.
class VideoTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The reset comes before the parameter is stored, so that it cannot undo the choice of path.
    ResetSettings();
    settings().BiosOutput = GetParam();
    UseConsole(console_);
  }
  HeadlessConsole console_;
};

TEST_P(VideoTest, EmptyTextAndZeroCountWriteNothing) {
  const std::string before = console_.Screen();
  // The cursor is parked away from the target, so a BIOS-path write of even one cell would show as
  // a move.
  console_.SetCursor(3, 4);
  PutText(1, 1, 0x4F, "");
  PutTextN(1, 1, 0x4F, "abc", 0);
  EXPECT_EQ(console_.Screen(), before);
  EXPECT_EQ(console_.Attr(1, 1), 0x07);
  EXPECT_EQ(console_.CursorRow(), 3);
  EXPECT_EQ(console_.CursorCol(), 4);
}

TEST_P(VideoTest, PutTextStopsAtNulAndAtTheCount) {
  // The explicit length 5 carries the NUL and "cd" into the view; built from the bare literal, it
  // would end after "ab" and the NUL stop would go untested.
  PutText(2, 10, 0x1E, std::string_view("ab\0cd", 5));
  PutTextN(3, 10, 0x1E, "abcdef", 3);
  EXPECT_EQ(console_.Text(2, 10, 4), "ab  ");
  EXPECT_EQ(console_.Text(3, 10, 4), "abc ");
  EXPECT_EQ(console_.Attr(3, 12), 0x1E);
  EXPECT_EQ(console_.Attr(3, 13), 0x07);
}

TEST_P(VideoTest, CursorRuleOfEachPath) {
  SetCursor(0, 0);
  PutText(5, 20, 0x07, "hello");
  if (GetParam()) {
    // The BIOS path leaves the cursor on the last cell written, not after it: five letters from
    // column 20 end at 24.
    EXPECT_EQ(console_.CursorRow(), 5);
    EXPECT_EQ(console_.CursorCol(), 24);
  } else {
    EXPECT_EQ(console_.CursorRow(), 0);
    EXPECT_EQ(console_.CursorCol(), 0);
  }
}

TEST_P(VideoTest, SaveRestoreRoundTripGivesTheScreenBack) {
  // Each row has its own letter and attribute, so a cell restored to the wrong row would be
  // noticed.
  for (int r = 0; r < 25; ++r) PutText(r, 0, uint8_t(r + 1), std::string(80, char('A' + r % 26)));
  std::vector<uint8_t> saved(6 * 11 * 2);
  SaveRect(saved, 4, 30, 6, 11);
  const std::string text = console_.Screen();
  // The raw cells are kept as well because they hold the attributes beside the characters.
  std::vector<uint8_t> cells(console_.Cells(), console_.Cells() + kScreenBytes);
  // ScrollRect takes corner differences where SaveRect takes counts: 5 and 10 here cover the same
  // 6 x 11 cells, rows 4-9 and columns 30-40.
  ScrollRect(4, 30, 5, 10, 0x70, 0, false);
  EXPECT_NE(console_.Screen(), text);
  RestoreRect(saved, 4, 30, 6, 11);
  EXPECT_EQ(std::vector<uint8_t>(console_.Cells(), console_.Cells() + kScreenBytes), cells);
}

TEST_P(VideoTest, ZeroRowsOrColumnsCopyNothing) {
  // The EEh filling makes a stray write visible in both directions: a save would change the
  // buffer, and a restore would put EEh at (0, 0) in place of the blank.
  std::vector<uint8_t> buffer(8, 0xEE);
  SaveRect(buffer, 0, 0, 0, 4);
  SaveRect(buffer, 0, 0, 4, 0);
  EXPECT_EQ(buffer, std::vector<uint8_t>(8, 0xEE));
  RestoreRect(buffer, 0, 0, 0, 4);
  RestoreRect(buffer, 0, 0, 4, 0);
  EXPECT_EQ(console_.Char(0, 0), ' ');
}

// The generator turns the parameter into the test name's suffix, so a failure tells which path it
// came from.
INSTANTIATE_TEST_SUITE_P(BothPaths, VideoTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Bios" : "Direct"; });

class VideoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    UseConsole(console_);
  }
  HeadlessConsole console_;
};

TEST_F(VideoFixture, FullScreenClearUsesCornerDifferences) {
  for (int r = 0; r < 25; ++r) PutText(r, 0, 0x1F, std::string(80, 'x'));
  SetCursor(10, 10);
  ClearScreen();
  // 25 blank rows come back as empty lines, with 24 newlines between them.
  EXPECT_EQ(console_.Screen(), std::string(24, '\n'));
  EXPECT_EQ(console_.Attr(0, 0), 0x07);
  EXPECT_EQ(console_.Attr(24, 79), 0x07);
  EXPECT_EQ(console_.CursorRow(), 0);
  EXPECT_EQ(console_.CursorCol(), 0);
}

TEST_F(VideoFixture, ScrollRectIncludesBothCorners) {
  for (int r = 0; r < 25; ++r) PutText(r, 0, 0x1F, std::string(80, 'x'));
  // The corners are (2, 3) and (3, 5), so two rows of three cells are cleared; the rows and
  // columns around them must keep their x.
  ScrollRect(2, 3, 1, 2, 0x70, 0, false);
  EXPECT_EQ(console_.Text(1, 2, 5), "xxxxx");
  EXPECT_EQ(console_.Text(2, 2, 5), "x   x");
  EXPECT_EQ(console_.Text(3, 2, 5), "x   x");
  EXPECT_EQ(console_.Text(4, 2, 5), "xxxxx");
  EXPECT_EQ(console_.Attr(3, 5), 0x70);
}

TEST_F(VideoFixture, ScrollRectMovesLinesUpAndDown) {
  for (int r = 0; r < 4; ++r) PutText(r, 0, 0x07, std::string(1, char('0' + r)));
  // A column difference of 0 still means one column, and a row difference of 3 means four rows.
  ScrollRect(0, 0, 3, 0, 0x07, 1, false);
  EXPECT_EQ(console_.Text(0, 0, 1) + console_.Text(1, 0, 1) + console_.Text(2, 0, 1) +
                console_.Text(3, 0, 1),
            "123 ");
  // Starting from 1, 2, 3 and a blank, a scroll down by two moves 1 and 2 to the lower rows and
  // drops the 3.
  ScrollRect(0, 0, 3, 0, 0x07, 2, true);
  EXPECT_EQ(console_.Text(0, 0, 1) + console_.Text(1, 0, 1) + console_.Text(2, 0, 1) +
                console_.Text(3, 0, 1),
            "  12");
}

TEST_F(VideoFixture, DrawBoxExtentFramesAndCursor) {
  for (int r = 0; r < 25; ++r) PutText(r, 0, 0x1F, std::string(80, '.'));
  // The interior is row 5, columns 10-30, which puts the frame on rows 4-6 and columns 9-31. The
  // dots outside show that the clearing goes no further.
  DrawBox(1, 5, 10, 1, 21, 0x4E);
  EXPECT_EQ(console_.Text(4, 9, 23), "┌─────────────────────┐");
  EXPECT_EQ(console_.Text(5, 9, 23), "│                     │");
  EXPECT_EQ(console_.Text(6, 9, 23), "└─────────────────────┘");
  EXPECT_EQ(console_.Text(3, 9, 23), std::string(23, '.'));
  EXPECT_EQ(console_.Text(7, 9, 23), std::string(23, '.'));
  EXPECT_EQ(console_.Text(5, 8, 1), ".");
  EXPECT_EQ(console_.Text(5, 32, 1), ".");
  // The teletype frame keeps the attribute the clearing set.
  EXPECT_EQ(console_.Attr(4, 9), 0x4E);
  EXPECT_EQ(console_.Attr(6, 31), 0x4E);
  EXPECT_EQ(console_.CursorRow(), 5);
  EXPECT_EQ(console_.CursorCol(), 10);
}

TEST_F(VideoFixture, EveryFrameStyleHasItsCharacters) {
  struct Case { int style; std::string_view top, middle, bottom; };
  const Case kCases[] = {
      {1, "┌─┐", "│ │", "└─┘"}, {2, "╔═╗", "║ ║", "╚═╝"}, {3, "▄▄▄", "▌ ▐", "▀▀▀"},
      {4, " ▲ ", "◄ ►", " ▼▼"}, {5, "███", "█ █", "███"}, {6, "▒▒▒", "▒ ▒", "▒▒▒"},
      {7, "▓▓▓", "▓ ▓", "▓▓▓"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.style);
    // A 1 x 1 interior at (1, 1) is the smallest box and puts the frame in the screen's corner;
    // each pass clears what the style before it drew.
    DrawBox(c.style, 1, 1, 1, 1, 0x07);
    EXPECT_EQ(console_.Text(0, 0, 3), c.top);
    EXPECT_EQ(console_.Text(1, 0, 3), c.middle);
    EXPECT_EQ(console_.Text(2, 0, 3), c.bottom);
  }
}

TEST_F(VideoFixture, SegmentFollowsTheVideoMode) {
  DetectVideoMode();
  EXPECT_EQ(ScreenSegment, 0xB800);
  console_.SetVideoMode(7);
  // ScreenSegment does not follow the console by itself, so the detection has to run again after
  // the mode change.
  DetectVideoMode();
  EXPECT_EQ(ScreenSegment, 0xB000);
}

TEST_F(VideoFixture, OffScreenImageIsLaidOutLikeTheScreen) {
  std::vector<uint8_t> image(kScreenBytes);
  FillCellBuffer(image, 0x17);
  PutTextInBuffer(image, 3, 78, 0x4F, "abc");
  EXPECT_EQ(image[3 * 160 + 78 * 2], 'a');
  EXPECT_EQ(image[3 * 160 + 79 * 2 + 1], 0x4F);
  EXPECT_EQ(image[4 * 160], 'c');  // cell after cell: on into the next row
  // This cell is at 3998, the image's last; the y would start at 4000, so only the x is stored.
  PutTextInBuffer(image, 24, 79, 0x4F, "xyz");  // the image's end stops it
  EXPECT_EQ(image[24 * 160 + 79 * 2], 'x');
  // 25 and 80 are counts here, unlike ScrollRect's corner differences, and need the full 4000
  // bytes.
  RestoreRect(image, 0, 0, 25, 80);
  EXPECT_EQ(console_.Text(3, 77, 3), " ab");
  EXPECT_EQ(console_.Text(4, 0, 2), "c ");
  EXPECT_EQ(console_.Attr(0, 0), 0x17);
}

TEST_F(VideoFixture, HiddenCursorAtRow26) {
  SetCursor(26, 0);
  EXPECT_FALSE(console_.CursorVisible());
  // A later move onto the screen must bring the hidden cursor back without any other call.
  SetCursor(24, 79);
  EXPECT_TRUE(console_.CursorVisible());
}

}  // namespace
}  // namespace zeb
