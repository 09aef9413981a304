// PC key codes as the system reads them: an ordinary key is its character
// code (1-255), an extended key its BIOS scan code times 256.
#pragma once

#include <cstdint>

namespace zeb {

using Key = uint16_t;

constexpr Key kBackspace = 0x0008, kTab = 0x0009, kEnter = 0x000D, kEsc = 0x001B;
constexpr Key kShiftTab = 0x0F00;
constexpr Key kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00, kF5 = 0x3F00,
              kF6 = 0x4000, kF7 = 0x4100, kF8 = 0x4200, kF9 = 0x4300, kF10 = 0x4400;
constexpr Key kShiftF1 = 0x5400, kCtrlF1 = 0x5E00, kAltF1 = 0x6800;
constexpr Key kHome = 0x4700, kUp = 0x4800, kPgUp = 0x4900, kLeft = 0x4B00, kRight = 0x4D00,
              kEnd = 0x4F00, kDown = 0x5000, kPgDn = 0x5100, kIns = 0x5200, kDel = 0x5300;
constexpr Key kCtrlLeft = 0x7300, kCtrlRight = 0x7400, kCtrlEnd = 0x7500, kCtrlPgDn = 0x7600,
              kCtrlHome = 0x7700, kCtrlPgUp = 0x8400;

// F1-F12 and their Shift, Ctrl and Alt forms; n counts from 1. The
// enhanced keyboard's F11 and F12 got codes of their own, after the others.
constexpr Key FunctionKey(int n) {
  return Key(n <= 10 ? kF1 + (n - 1) * 0x100 : 0x8500 + (n - 11) * 0x100);
}
constexpr Key ShiftFunctionKey(int n) {
  return Key(n <= 10 ? kShiftF1 + (n - 1) * 0x100 : 0x8700 + (n - 11) * 0x100);
}
constexpr Key CtrlFunctionKey(int n) {
  return Key(n <= 10 ? kCtrlF1 + (n - 1) * 0x100 : 0x8900 + (n - 11) * 0x100);
}
constexpr Key AltFunctionKey(int n) {
  return Key(n <= 10 ? kAltF1 + (n - 1) * 0x100 : 0x8B00 + (n - 11) * 0x100);
}

// Alt with a letter (either case) or a digit: the key's scan code, as the
// PC gives it; 0 for any other character.
constexpr Key AltCharKey(char c) {
  constexpr char kLetterRows[] = "qwertyuiop....asdfghjkl.....zxcvbnm";
  if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z')
    for (int i = 0; kLetterRows[i]; ++i)
      if (kLetterRows[i] == c) return Key((0x10 + i) << 8);
  if (c >= '1' && c <= '9') return Key((0x78 + c - '1') << 8);
  if (c == '0') return 0x8100;
  return 0;
}

// The scan code byte of an extended key (0 for an ordinary key); ending-key
// lists are strings of these bytes ("HPKM" = Up, Down, Left, Right).
constexpr uint8_t ScanCode(Key key) { return uint8_t(key >> 8); }
constexpr bool IsExtended(Key key) { return (key & 0xFF) == 0 && key != 0; }

}  // namespace zeb
