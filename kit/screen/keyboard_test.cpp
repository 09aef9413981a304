/*
 * Checks key reading against a scripted console and upper-casing against a table of codes.
 */
#include "kit/screen/keyboard.h"

#include <gtest/gtest.h>

#include "kit/screen/video.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

TEST(KeyboardTest, GetKeyGivesPcCodesAndKeyWaitingSaysWhetherOneIsLeft) {
  HeadlessConsole console("{F1}a{Shift-Tab}{0x0003}{Alt-F10}{Ctrl-End}{Enter}");
  UseConsole(console);
  constexpr Key kWant[] = {0x3B00, 0x0061, 0x0F00, 0x0003, 0x7100, 0x7500, 0x000D};
  for (const Key want : kWant) {
    SCOPED_TRACE(want);
    // Asked before each read, so it must not consume the key it reports.
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(GetKey(), want);
  }
  EXPECT_FALSE(KeyWaiting());
}

TEST(KeyboardTest, UpperKeyChangesOnlyLowerCaseLetters) {
  struct Case { Key key, upper; };
  // The brace follows z directly, and 0x6100 holds the code of a in its high byte; neither may
  // change.
  constexpr Case kCases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'5', '5'}, {'{', '{'},
                             {0x82, 0x82}, {kF1, kF1}, {0x6100, 0x6100}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(UpperKey(c.key), c.upper);
  }
}

}  // namespace
}  // namespace zeb
