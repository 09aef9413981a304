// PC colour order (blue is 1, red 4) to the ANSI order terminals use (red is
// 1, blue 4).
#include "platform/console/terminal_style.h"

namespace zeb {
namespace {

constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TerminalStyle StyleOfAttr(uint8_t attr, int colors) {
  const bool bright = attr & 0x08;
  const int pc_foreground = attr & 0x07, pc_background = (attr >> 4) & 0x07;
  TerminalStyle style{};
  style.blink = attr & 0x80;
  if (colors < 8) {
    style.foreground = style.background = -1;
    style.bold = bright;
    style.reverse = pc_background != 0;
    return style;
  }
  style.foreground = kAnsiOfPc[pc_foreground] + (bright && colors >= 16 ? 8 : 0);
  style.background = kAnsiOfPc[pc_background];
  style.bold = bright && colors < 16;
  return style;
}

}  // namespace zeb
