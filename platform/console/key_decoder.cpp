// Escape sequences to PC keys. A sequence names a terminal key (one row of
// kForms) and a modifier; the PC gives that key a code of its own for each
// of Shift, Ctrl and Alt, or the plain code where the BIOS has none.
#include "platform/console/key_decoder.h"

#include <charconv>

#include "platform/console/cp437.h"

namespace zeb {
namespace {

constexpr char kEscChar = '\x1B', kBel = '\x07', kCan = '\x18', kSub = '\x1A';
// Longer than any key sequence: a run this long with no end is garbage.
constexpr size_t kMaxSequence = 32;

enum Modifier { kPlain, kShift, kCtrl, kAlt };

struct PcForms {
  Key plain, shift, ctrl, alt;
};

enum TerminalKey {
  kTermF1 = 0,
  kTermF11 = 10,
  kTermF12,
  kTermUp,
  kTermDown,
  kTermRight,
  kTermLeft,
  kTermHome,
  kTermEnd,
  kTermPgUp,
  kTermPgDn,
  kTermIns,
  kTermDel,
  kTerminalKeys,
  kNoKey = -1
};

constexpr PcForms kForms[kTerminalKeys] = {
    {kF1, kShiftF1, kCtrlF1, kAltF1},
    {FunctionKey(2), ShiftFunctionKey(2), CtrlFunctionKey(2), AltFunctionKey(2)},
    {FunctionKey(3), ShiftFunctionKey(3), CtrlFunctionKey(3), AltFunctionKey(3)},
    {FunctionKey(4), ShiftFunctionKey(4), CtrlFunctionKey(4), AltFunctionKey(4)},
    {FunctionKey(5), ShiftFunctionKey(5), CtrlFunctionKey(5), AltFunctionKey(5)},
    {FunctionKey(6), ShiftFunctionKey(6), CtrlFunctionKey(6), AltFunctionKey(6)},
    {FunctionKey(7), ShiftFunctionKey(7), CtrlFunctionKey(7), AltFunctionKey(7)},
    {FunctionKey(8), ShiftFunctionKey(8), CtrlFunctionKey(8), AltFunctionKey(8)},
    {FunctionKey(9), ShiftFunctionKey(9), CtrlFunctionKey(9), AltFunctionKey(9)},
    {kF10, ShiftFunctionKey(10), CtrlFunctionKey(10), AltFunctionKey(10)},
    {FunctionKey(11), ShiftFunctionKey(11), CtrlFunctionKey(11), AltFunctionKey(11)},
    {FunctionKey(12), ShiftFunctionKey(12), CtrlFunctionKey(12), AltFunctionKey(12)},
    {kUp, kUp, 0x8D00, 0x9800},
    {kDown, kDown, 0x9100, 0xA000},
    {kRight, kRight, kCtrlRight, 0x9D00},
    {kLeft, kLeft, kCtrlLeft, 0x9B00},
    {kHome, kHome, kCtrlHome, 0x9700},
    {kEnd, kEnd, kCtrlEnd, 0x9F00},
    {kPgUp, kPgUp, kCtrlPgUp, 0x9900},
    {kPgDn, kPgDn, kCtrlPgDn, 0xA100},
    {kIns, kIns, 0x9200, 0xA200},
    {kDel, kDel, 0x9300, 0xA300},
};

Key FormOf(int terminal_key, Modifier modifier) {
  const PcForms& f = kForms[terminal_key];
  switch (modifier) {
    case kShift: return f.shift;
    case kCtrl: return f.ctrl;
    case kAlt: return f.alt;
    default: return f.plain;
  }
}

// The Alt form of a decoded key; a key the PC has no Alt form of stays.
Key AltFormOf(Key key) {
  for (const PcForms& f : kForms)
    if (key == f.plain || key == f.shift || key == f.ctrl) return f.alt;
  return key;
}

// xterm's modifier parameter is 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8).
// The PC has one code per key and modifier, so Alt wins, then Ctrl.
Modifier ModifierOfParam(int param) {
  const int bits = param > 1 ? param - 1 : 0;
  if (bits & (2 | 8)) return kAlt;
  if (bits & 4) return kCtrl;
  if (bits & 1) return kShift;
  return kPlain;
}

// "CSI n ~" keys: xterm and tmux (1-6, 11-24), rxvt's Home and End (7, 8)
// and its Shift-F3 to Shift-F10 (25-34), which xterm would call F13-F20.
struct TildeKeyEntry {
  int number;
  int key;
  bool shifted;
};
constexpr TildeKeyEntry kTildeKeys[] = {
    {1, kTermHome, false},    {2, kTermIns, false},     {3, kTermDel, false},
    {4, kTermEnd, false},     {5, kTermPgUp, false},    {6, kTermPgDn, false},
    {7, kTermHome, false},    {8, kTermEnd, false},     {11, kTermF1, false},
    {12, kTermF1 + 1, false}, {13, kTermF1 + 2, false}, {14, kTermF1 + 3, false},
    {15, kTermF1 + 4, false}, {17, kTermF1 + 5, false}, {18, kTermF1 + 6, false},
    {19, kTermF1 + 7, false}, {20, kTermF1 + 8, false}, {21, kTermF1 + 9, false},
    {23, kTermF11, false},    {24, kTermF12, false},    {25, kTermF1 + 2, true},
    {26, kTermF1 + 3, true},  {28, kTermF1 + 4, true},  {29, kTermF1 + 5, true},
    {31, kTermF1 + 6, true},  {32, kTermF1 + 7, true},  {33, kTermF1 + 8, true},
    {34, kTermF1 + 9, true},
};

int TildeKey(int n, Modifier& modifier) {
  for (const TildeKeyEntry& e : kTildeKeys) {
    if (e.number != n) continue;
    if (e.shifted) modifier = kShift;
    return e.key;
  }
  return kNoKey;
}

// The final letter of "CSI 1;m X" and "SS3 X" keys.
int LetterKey(char final) {
  switch (final) {
    case 'A': return kTermUp;
    case 'B': return kTermDown;
    case 'C': return kTermRight;
    case 'D': return kTermLeft;
    case 'H': return kTermHome;
    case 'F': return kTermEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return kTermF1 + (final - 'P');
    default: return kNoKey;
  }
}

// rxvt's lower-case arrows: Shift with CSI, Ctrl with SS3.
int RxvtArrowKey(char final) {
  switch (final) {
    case 'a': return kTermUp;
    case 'b': return kTermDown;
    case 'c': return kTermRight;
    case 'd': return kTermLeft;
    default: return kNoKey;
  }
}

DecodedKey Got(Key key, size_t used) { return {DecodedKey::kKey, key, used}; }
DecodedKey Drop(size_t used) { return {DecodedKey::kDropped, 0, used}; }
DecodedKey DropSoFar(size_t used, Unfinished rest) { return {DecodedKey::kDropped, 0, used, rest}; }
DecodedKey NeedMore() { return {DecodedKey::kNeedMore, 0, 0}; }

bool IsParameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }

// The rest of an over-long sequence from `start`: parameter and
// intermediate bytes, then the final byte, all dropped. Any other byte ends
// it and is decoded anew.
DecodedKey DropSequence(std::string_view in, size_t start, bool complete) {
  size_t i = start;
  while (i < in.size() && (IsParameter(in[i]) || IsIntermediate(in[i]))) ++i;
  if (i == in.size()) return i == 0 ? NeedMore() : DropSoFar(i, Unfinished::kSequence);
  if (IsFinal(in[i])) return Drop(i + 1);
  return i == 0 ? DecodeKey(in, complete) : Drop(i);
}

// The body of a control string from `start`, dropped through BEL, ST (ESC
// \), CAN or SUB. An ESC that starts anything else ends the string, as it
// does in a terminal, and is decoded anew.
DecodedKey DropString(std::string_view in, size_t start, bool complete) {
  for (size_t i = start; i < in.size(); ++i) {
    const char c = in[i];
    if (c == kBel || c == kCan || c == kSub) return Drop(i + 1);
    if (c != kEscChar) continue;
    if (i + 1 < in.size()) {
      if (in[i + 1] == '\\') return Drop(i + 2);
      return i > 0 ? Drop(i) : DecodeKey(in, complete);
    }
    // An ESC last may be the first half of ST. Past the timeout it ends the
    // string anyway, so a string that never ends gives way to the Esc key.
    if (i > 0) return DropSoFar(i, Unfinished::kString);
    return complete ? DropSoFar(1, Unfinished::kStringEnd) : NeedMore();
  }
  return in.empty() ? NeedMore() : DropSoFar(in.size(), Unfinished::kString);
}

// A sequence cut short: wait for the rest, or, once the timeout has passed,
// take its Esc as the Esc key and the rest as what the user typed after it.
DecodedKey CutShort(bool complete) { return complete ? Got(kEsc, 1) : NeedMore(); }

DecodedKey KeyOrDrop(int terminal_key, Modifier modifier, size_t used) {
  if (terminal_key == kNoKey) return Drop(used);
  return Got(FormOf(terminal_key, modifier), used);
}

// A parameter of a sequence: absent is 1, unreadable 0 (no key has it).
int Param(std::string_view text) {
  if (text.empty()) return 1;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Splits "n;m" into its first two parameters.
void ReadParams(std::string_view params, int& first, int& second) {
  const size_t semi = params.find(';');
  first = Param(params.substr(0, semi));
  if (semi == std::string_view::npos) {
    second = 1;
    return;
  }
  const std::string_view rest = params.substr(semi + 1);
  second = Param(rest.substr(0, rest.find(';')));
}

// The Linux console's F1-F5: "ESC [ [ A" to "ESC [ [ E".
DecodedKey DecodeLinuxFunctionKey(std::string_view in, bool complete) {
  if (in.size() < 4) return CutShort(complete);
  if (in[3] >= 'A' && in[3] <= 'E') return Got(FunctionKey(in[3] - 'A' + 1), 4);
  return Drop(3);
}

// "ESC [ params intermediates final", as ECMA-48 frames it.
DecodedKey DecodeCsi(std::string_view in, bool complete) {
  if (in.size() > 2 && in[2] == '[') return DecodeLinuxFunctionKey(in, complete);
  size_t i = 2;
  while (i < in.size() && IsParameter(in[i])) ++i;
  const std::string_view params = in.substr(2, i - 2);
  while (i < in.size() && IsIntermediate(in[i])) ++i;
  if (i >= kMaxSequence) return DropSequence(in, i, complete);
  if (i == in.size()) return CutShort(complete);
  const char final = in[i];
  const size_t used = i + 1;
  if (!IsFinal(final)) return Drop(i);
  // Private parameters belong to terminal reports (mouse, focus), never keys.
  if (!params.empty() && params[0] >= 0x3C) return Drop(used);
  int first = 1, second = 1;
  ReadParams(params, first, second);
  Modifier modifier = ModifierOfParam(second);
  // rxvt ends its Ctrl forms with '^' (and '@' with Shift too), Shift with '$'.
  if (final == '~' || final == '^' || final == '@' || final == '$') {
    const int key = TildeKey(first, modifier);
    if (final == '^' || final == '@') modifier = kCtrl;
    if (final == '$') modifier = kShift;
    return KeyOrDrop(key, modifier, used);
  }
  switch (final) {
    case 'Z': return Got(kShiftTab, used);
    case 'a':
    case 'b':
    case 'c':
    case 'd': return KeyOrDrop(RxvtArrowKey(final), kShift, used);
    default: return KeyOrDrop(LetterKey(final), modifier, used);
  }
}

// "ESC O x": application-mode cursor keys and F1-F4, an old xterm's
// modifier between ("ESC O 2 P", "ESC O 1 ; 2 P"), rxvt's Ctrl arrows, the
// keypad.
DecodedKey DecodeSs3(std::string_view in, bool complete) {
  size_t i = 2;
  while (i < in.size() && IsParameter(in[i])) ++i;
  if (i >= kMaxSequence) return DropSequence(in, i, complete);
  if (i == in.size()) return CutShort(complete);
  const std::string_view params = in.substr(2, i - 2);
  const char final = in[i];
  const size_t used = i + 1;
  if (!IsFinal(final)) return Drop(i);
  int first = 1, second = 1;
  ReadParams(params, first, second);
  const int modifier_param = params.find(';') == std::string_view::npos ? first : second;
  if (final == 'M') return Got(kEnter, used);
  if (final >= 'j' && final <= 'y') return Got(Key(final - 0x40), used);  // * + , - . / 0-9
  if (RxvtArrowKey(final) != kNoKey) return KeyOrDrop(RxvtArrowKey(final), kCtrl, used);
  return KeyOrDrop(LetterKey(final), ModifierOfParam(modifier_param), used);
}

DecodedKey DecodeEscape(std::string_view in, bool complete);

// ESC before a key is how terminals send Alt (Meta) with it.
DecodedKey DecodeAltPrefix(std::string_view in, bool complete) {
  if (in[1] == kEscChar) {
    if (in.size() < 3) return CutShort(complete);
    if (in[2] != '[' && in[2] != 'O') return Got(kEsc, 1);
    const DecodedKey inner = DecodeEscape(in.substr(1), complete);
    if (inner.outcome == DecodedKey::kNeedMore) return inner;
    if (inner.outcome == DecodedKey::kDropped) return Drop(inner.used + 1);
    if (inner.used == 1) return Got(kEsc, 1);
    return Got(AltFormOf(inner.key), inner.used + 1);
  }
  const Key alt = AltCharKey(in[1]);
  return alt ? Got(alt, 2) : Got(kEsc, 1);
}

// OSC "ESC ]", DCS "ESC P", SOS "ESC X", PM "ESC ^" and APC "ESC _" open a
// control string. The two bytes alone are also what Alt with that key
// sends; a terminal sends a string's body with its opening, so the opening
// alone once the Esc timeout has passed is the key.
bool OpensString(char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }

DecodedKey DecodeControlString(std::string_view in, bool complete) {
  if (in.size() == 2) return complete ? DecodeAltPrefix(in, complete) : NeedMore();
  return DropString(in, 2, complete);
}

DecodedKey DecodeEscape(std::string_view in, bool complete) {
  if (in.size() == 1) return CutShort(complete);
  if (in[1] == '[') return DecodeCsi(in, complete);
  if (in[1] == 'O') return DecodeSs3(in, complete);
  if (OpensString(in[1])) return DecodeControlString(in, complete);
  return DecodeAltPrefix(in, complete);
}

DecodedKey DecodeUtf8(std::string_view in, bool complete) {
  const uint8_t lead = uint8_t(in[0]);
  const size_t length = lead >= 0xF8   ? 0
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 0;
  if (length == 0) return Drop(1);
  if (in.size() < length) return complete ? Drop(in.size()) : NeedMore();
  size_t used = 0;
  const uint8_t byte = Cp437FromUtf8(in.substr(0, length), used);
  // A lead byte above 7Fh never decodes to '?' itself: it is bad UTF-8 or a
  // glyph the PC character set lacks.
  if (byte == '?') return Drop(used);
  return Got(byte, used);
}

}  // namespace

DecodedKey DecodeKey(std::string_view in, bool complete) {
  if (in.empty()) return NeedMore();
  const uint8_t byte = uint8_t(in[0]);
  switch (byte) {
    case 0x1B: return DecodeEscape(in, complete);
    case 0x0D:
    case 0x0A: return Got(kEnter, 1);
    case 0x7F:
    case 0x08: return Got(kBackspace, 1);
    case 0x00: return Got(0x0300, 1);  // Ctrl-@ (Ctrl-2 on the PC)
    default: break;
  }
  if (byte < 0x80) return Got(byte, 1);
  return DecodeUtf8(in, complete);
}

DecodedKey DecodeAfter(Unfinished unfinished, std::string_view in, bool complete) {
  switch (unfinished) {
    case Unfinished::kSequence: return DropSequence(in, 0, complete);
    case Unfinished::kString: return DropString(in, 0, complete);
    case Unfinished::kStringEnd:
      if (in.empty()) return NeedMore();
      return in[0] == '\\' ? Drop(1) : DecodeKey(in, complete);
    default: return DecodeKey(in, complete);
  }
}

bool KeyDecoder::Next(bool complete, Key& key) {
  while (!pending_.empty()) {
    const DecodedKey decoded = DecodeAfter(unfinished_, pending_, complete);
    if (decoded.outcome == DecodedKey::kNeedMore) return false;
    pending_.erase(0, decoded.used);
    unfinished_ = decoded.rest;
    if (decoded.outcome == DecodedKey::kKey) {
      key = decoded.key;
      return true;
    }
  }
  return false;
}

bool KeyDecoder::KeyWaiting() {
  while (!pending_.empty()) {
    const DecodedKey decoded = DecodeAfter(unfinished_, pending_, false);
    if (decoded.outcome != DecodedKey::kDropped) break;
    pending_.erase(0, decoded.used);
    unfinished_ = decoded.rest;
  }
  return !pending_.empty();
}

}  // namespace zeb
