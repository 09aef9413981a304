/*
 * Plays scripted keys to the key check screen on a headless console, then compares rows,
 * attributes and the cursor with the expected picture. Run resets the settings, types the script
 * and makes console_ the current console before it starts the screen, since the screen draws on
 * and reads from the current one. The rows can be read after the return because the screen leaves
 * its picture standing.
 */
#include "kit/screen/key_check.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

class KeyCheckTest : public testing::Test {
 protected:
  // Runs the key check on `keys`, which must end it.
  void Run(std::string_view keys) {
    ResetSettings();
    console_.Type(keys);
    UseConsole(console_);
    RunKeyCheck();
    // Past the script's end the console answers Esc, so even a script that lacks Esc Esc would
    // return; only this count tells.
    EXPECT_EQ(console_.ReadsPastEnd(), 0) << "the screen did not end on Esc Esc";
  }
  // The list line of row, trailing blanks removed.
  std::string Line(int row) const {
    std::string text = console_.Row(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  HeadlessConsole console_;
};

TEST_F(KeyCheckTest, ShowsTitleExplanationAndEachKeyWithItsName) {
  Run("{F1}a{Shift-Tab}{Ctrl-End}{0x0003} {0x1E00}{0x8D00}{Esc}{Esc}");
  EXPECT_EQ(Line(1),
            "║                                  Key check                                   ║");
  EXPECT_EQ(Line(4), "  Press keys to see their PC key codes. Press Esc twice to end.");
  EXPECT_EQ(Line(7), "  3B00h  F1");
  EXPECT_EQ(Line(8), "  0061h  a");
  EXPECT_EQ(Line(9), "  0F00h  Shift-Tab");
  EXPECT_EQ(Line(10), "  7500h  Ctrl-End");
  EXPECT_EQ(Line(11), "  0003h  Ctrl-C");
  EXPECT_EQ(Line(12), "  0020h  Space");
  EXPECT_EQ(Line(13), "  1E00h  Alt-A");
  EXPECT_EQ(Line(14), "  8D00h");  // Ctrl-Up has no name
  EXPECT_EQ(Line(15), "  001Bh  Esc");
  EXPECT_EQ(Line(16), "  001Bh  Esc");
  EXPECT_EQ(console_.Attr(7, 2), settings().NormalAttr);
  EXPECT_FALSE(console_.CursorVisible());
}

TEST_F(KeyCheckTest, OnlyTwoEscsInARowEnd) {
  Run("{Esc}x{Esc}{Enter}{Esc}{Esc}");
  EXPECT_EQ(console_.KeysLeft(), 0u);
  // Six keys fill rows 7 to 12, so the last Esc stands on row 12.
  EXPECT_EQ(Line(12), "  001Bh  Esc");
}

TEST_F(KeyCheckTest, FirstEscAsksForTheSecondOnTheMessageLine) {
  ResetSettings();
  console_.Type("{Esc}");  // then the script's end answers Esc
  UseConsole(console_);
  RunKeyCheck();
  // The message of the first Esc stays, since the second ended the screen.
  EXPECT_EQ(Line(24), "  Press Esc again to end.");
  EXPECT_EQ(console_.Attr(24, 2), settings().InputAttr);
}

TEST_F(KeyCheckTest, ListScrollsKeepingTheNewestAtTheBottom) {
  std::string keys;
  for (char c = 'a'; c <= 't'; ++c) keys += c;  // 20 keys, 16 rows
  Run(keys + "{Esc}{Esc}");
  EXPECT_EQ(Line(6), "  Code   Key");
  // Twenty letters and two Escs make 22 lines for the 16 rows 7 to 22, so a to f have scrolled
  // off.
  EXPECT_EQ(Line(7), "  0067h  g");
  EXPECT_EQ(Line(20), "  0074h  t");
  EXPECT_EQ(Line(21), "  001Bh  Esc");
  EXPECT_EQ(Line(22), "  001Bh  Esc");
  EXPECT_EQ(Line(23), "");
}

}  // namespace
}  // namespace zeb
