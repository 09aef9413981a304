// zebkeys: shows the PC key code of each key pressed on this terminal.
#include <cstdio>
#include <string>

#include "kit/screen/key_check.h"
#include "kit/screen/video.h"
#include "platform/cli/standard_options.h"
#include "platform/console/terminal_console.h"

namespace {

// Takes no arguments of its own: standard options are answered first, anything else is a usage
// error, and a run that ends in either step never opens the terminal.
constexpr zeb::ProgramText kProgram = {
    "zebkeys", "",
    "Shows the PC key code of every key pressed on this terminal, named as the\n"
    "key scripts name them (F1-F12 with Shift-, Ctrl- and Alt-, Alt-A to Alt-Z,\n"
    "Alt-0 to Alt-9), to check a terminal before the programs run on it.\n"
    "Esc twice ends it.\n",
    zeb::kReadsTerminal};

}  // namespace

int main(int argc, char** argv) {
  // The test is whether a status exists, not whether it is nonzero, so a status of 0 also ends the
  // program here.
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  if (argc != 1) return zeb::UsageError(kProgram);
  std::string error;
  std::unique_ptr<zeb::TerminalConsole> console = zeb::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "zebkeys: %s\n", error.c_str());
    return 1;
  }
  // RunKeyCheck takes no console argument, so the console is set first; main keeps owning it until
  // the check has returned.
  zeb::UseConsole(*console);
  zeb::RunKeyCheck();
  return 0;
}
