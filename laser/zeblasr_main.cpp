// ZEBLASR PRODUCT DIRECTORY REPORT-FILE: the laser addendum module, started
// by the forms program.
#include <cstdio>
#include <memory>
#include <string>

#include "kit/screen/video.h"
#include "kit/services/database_check.h"
#include "laser/laser_module.h"
#include "platform/cli/standard_options.h"
#include "platform/console/terminal_console.h"

namespace {

// Handed to AnswerStandardOption, which gets the usage text together with the flags for what the
// program reads.
constexpr zeb::ProgramText kProgram = {
    "ZEBLASR", "PRODUCT DIRECTORY REPORT-FILE",
    "The laser addenda module, started by zebforms (F5) in the data directory\n"
    "after it wrote merge.dat there: invoice, letter, certifications, title,\n"
    "photo, map and comparable pages printed in PCL.\n"
    "\n"
    "  PRODUCT      the product code, ZEB: the settings are PRODUCTinit.dat\n"
    "  DIRECTORY    the data directory number (0: the directory itself)\n"
    "  REPORT-FILE  the report image file\n",
    zeb::kReadsTerminal | zeb::kReadsPrinter | zeb::kReadsDrives | zeb::kReadsDatabase};

}  // namespace

int main(int argc, char** argv) {
  // A status here ends the program before the module exists, so a standard option needs neither
  // merge.dat nor a terminal.
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  zeb::LaserModule module;
  if (!module.Start(zeb::ParseLaserCommandLine(argc, argv))) {
    // The module ends at once; the forms program shows why.
    std::fprintf(stderr, "merge.dat cannot be read: the laser addenda need it.\n");
    // Status 0 although nothing was printed; a console that cannot be opened gives 1 instead.
    return 0;
  }
  // Placed after Start, so that an unreadable merge.dat ends the run without the database check.
  zeb::CheckDatabaseServerOrExit();
  std::string error;
  std::unique_ptr<zeb::TerminalConsole> console = zeb::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "ZEBLASR: %s\n", error.c_str());
    return 1;
  }
  // The console must be set before Run and outlive it; the unique_ptr in main holds it until the
  // return.
  zeb::UseConsole(*console);
  module.Run();
  return 0;
}
