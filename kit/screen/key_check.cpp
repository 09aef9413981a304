// A framed title, one line of explanation, and a list of the latest keys,
// newest at the bottom, scrolling up as keys come.
#include "kit/screen/key_check.h"

#include <cstdio>
#include <string>

#include "kit/screen/keyboard.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/key_names.h"

namespace zeb {
namespace {

constexpr int kListTop = 7, kListBottom = 22, kListCol = 2;
constexpr int kMessageRow = 24;

void DrawFrame() {
  ClearScreen();
  DrawBox(2, 1, 1, 1, 78, settings().BorderAttr);
  PutText(1, 35, settings().BorderAttr, "Key check");
  ScrollRect(3, 0, kMessageRow - 3, 79, settings().NormalAttr, 0, false);
  PutText(4, kListCol, settings().NormalAttr,
          "Press keys to see their PC key codes. Press Esc twice to end.");
  PutText(6, kListCol, settings().TitleAttr, "Code   Key");
  SetCursor(26, 0);
}

// The key as a user would name it: its key name, a Ctrl letter, or the
// character itself.
std::string Describe(Key key) {
  std::string name = KeyName(key);
  if (!name.empty() || IsExtended(key)) return name;
  if (key == ' ') return "Space";
  if (key < 0x20) return std::string("Ctrl-") + char('@' + key);
  return std::string(1, char(key));
}

void ShowKey(Key key, int& next_row) {
  if (next_row > kListBottom) {
    ScrollRect(kListTop, 0, kListBottom - kListTop, 79, settings().NormalAttr, 1, false);
    next_row = kListBottom;
  }
  char code[8];
  std::snprintf(code, sizeof code, "%04Xh", unsigned(key));
  PutText(next_row, kListCol, settings().NormalAttr, code);
  PutText(next_row, kListCol + 7, settings().NormalAttr, Describe(key));
  ++next_row;
}

}  // namespace

void RunKeyCheck() {
  DrawFrame();
  int next_row = kListTop;
  bool after_esc = false;
  for (;;) {
    const Key key = GetKey();
    ShowKey(key, next_row);
    if (key == kEsc && after_esc) return;
    after_esc = key == kEsc;
    ClearLine(kMessageRow, after_esc ? settings().InputAttr : settings().NormalAttr);
    if (after_esc) PutText(kMessageRow, kListCol, settings().InputAttr, "Press Esc again to end.");
  }
}

}  // namespace zeb
