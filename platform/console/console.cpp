// The shared part of every console: video memory starts as the PC's does,
// blanks in light grey on black. And the console in use.
#include "platform/console/console.h"

namespace zeb {
namespace {

Console* console_in_use = nullptr;

}  // namespace

Console::Console() {
  for (size_t i = 0; i < kScreenBytes; i += 2) {
    cells_[i] = ' ';
    cells_[i + 1] = 0x07;
  }
}

Console::~Console() {
  if (console_in_use == this) console_in_use = nullptr;
}

void UseConsole(Console& console) { console_in_use = &console; }

Console& TheConsole() { return *console_in_use; }

void ShowPendingOutput() {
  if (console_in_use) console_in_use->Present();
}

}  // namespace zeb
