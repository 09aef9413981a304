// zebkeys: shows the PC key code of each key pressed on this terminal.
#include <cstdio>
#include <string>

#include "kit/screen/key_check.h"
#include "kit/screen/video.h"
#include "platform/console/terminal_console.h"

int main() {
  std::string error;
  std::unique_ptr<zeb::TerminalConsole> console = zeb::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "zebkeys: %s\n", error.c_str());
    return 1;
  }
  zeb::UseConsole(*console);
  zeb::RunKeyCheck();
  return 0;
}
