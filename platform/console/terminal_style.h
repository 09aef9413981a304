// How a PC text attribute shows on a terminal: low nibble foreground (bit 3
// bright), bits 4-6 background, bit 7 blink, in the terminal's colour numbers.
#pragma once

#include <cstdint>

namespace zeb {

struct TerminalStyle {
  int foreground;  // terminal colour number, -1 on a terminal without colours
  int background;
  bool bold;  // bright foreground where only 8 colours exist
  bool blink;
  bool reverse;  // a lit background on a terminal without colours
  bool operator==(const TerminalStyle&) const = default;
};

// The style of `attr` on a terminal that has `colors` colours: with 16 or
// more the bright foregrounds are colours 8-15, with 8 they are bold, with
// fewer only bold, blink and reverse are left.
TerminalStyle StyleOfAttr(uint8_t attr, int colors);

}  // namespace zeb
