// ZEBLASR PRODUCT DIRECTORY REPORT-FILE: the laser addendum module, started
// by the forms program.
#include <cstdio>
#include <memory>
#include <string>

#include "kit/screen/video.h"
#include "kit/services/database_check.h"
#include "laser/laser_module.h"
#include "platform/console/terminal_console.h"

int main(int argc, char** argv) {
  zeb::LaserModule module;
  if (!module.Start(zeb::ParseLaserCommandLine(argc, argv))) {
    // The module ends at once; the forms program shows why.
    std::fprintf(stderr, "merge.dat cannot be read: the laser addenda need it.\n");
    return 0;
  }
  zeb::CheckDatabaseServerOrExit();
  std::string error;
  std::unique_ptr<zeb::TerminalConsole> console = zeb::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "ZEBLASR: %s\n", error.c_str());
    return 1;
  }
  zeb::UseConsole(*console);
  module.Run();
  return 0;
}
