#include "platform/console/terminal_style.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

TEST(TerminalStyleTest, PcColoursInTerminalOrder) {
  struct Case {
    uint8_t attr;
    int colors;
    TerminalStyle style;  // foreground, background, bold, blink, reverse
  };
  const Case kCases[] = {
      {0x07, 16, {7, 0, false, false, false}},    // light grey on black
      {0x1F, 256, {15, 4, false, false, false}},  // white on blue
      {0x4E, 16, {11, 1, false, false, false}},   // yellow on red
      {0x30, 16, {0, 6, false, false, false}},    // black on cyan
      {0x06, 16, {3, 0, false, false, false}},    // brown
      {0x05, 16, {5, 0, false, false, false}},    // magenta
      {0x1F, 8, {7, 4, true, false, false}},      // bright as bold
      {0x4E, 8, {3, 1, true, false, false}},
      {0x07, 8, {7, 0, false, false, false}},
      {0xB0, 16, {0, 6, false, true, false}},  // bit 7 blinks
      {0xF0, 8, {0, 7, false, true, false}},
      {0x70, 2, {-1, -1, false, false, true}},  // no colours: lit background reverses
      {0x0F, 0, {-1, -1, true, false, false}},
      {0x87, 0, {-1, -1, false, true, false}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << int(c.attr) << " colors " << std::dec << c.colors);
    EXPECT_EQ(StyleOfAttr(c.attr, c.colors), c.style);
  }
}

}  // namespace
}  // namespace zeb
