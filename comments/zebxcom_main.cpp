// ZEBXCOM PRODUCT DIRECTORY MODE PAGE FIELD REPORT-FILE [PRINT-AT-ONCE]: the
// extended comments module, started by the forms program.
#include <cstdio>
#include <memory>
#include <string>

#include "comments/comments_module.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "kit/services/database_check.h"
#include "kit/services/init_file.h"
#include "platform/cli/standard_options.h"
#include "platform/console/terminal_console.h"

namespace {

// Turns the command line into one run of the comments module. main goes through the start-up in a
// fixed order: standard options, argument count, init file, database check, terminal. Only then
// does it build the module and give control to Run. The two failures reported here go to stderr
// and end with exit code 1, because no console is in use yet.
constexpr zeb::ProgramText kProgram = {
    "ZEBXCOM", "PRODUCT DIRECTORY MODE PAGE FIELD REPORT-FILE [PRINT-AT-ONCE]",
    "The extended comments module, started by zebforms (F3 edit, F4 print) in the\n"
    "data directory: the ten long comment sections of the report, kept in\n"
    "ADDM.DAT, and the ADDITIONAL COMMENTS addendum.\n"
    "\n"
    "  PRODUCT        the product code, ZEB\n"
    "  DIRECTORY      the data directory number (0: the directory itself)\n"
    "  MODE           5 edits the comments, 6 prints them\n"
    "  PAGE FIELD     the forms program's page and field: the section to open\n"
    "  REPORT-FILE    the report image file\n"
    "  PRINT-AT-ONCE  in print mode, 1 prints without asking first\n",
    zeb::kReadsTerminal | zeb::kReadsPrinter | zeb::kReadsDrives | zeb::kReadsDatabase};

}  // namespace

int main(int argc, char** argv) {
  // Comes before the argument count, so that a standard option given alone is answered and not
  // refused for too few arguments.
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  // Without the report file the module has nothing to work on.
  if (argc - 1 < zeb::kCommentsArgumentCount) {
    // argc also counts the program name, so an argc of 4 reports 3 given; an argc of 0 reports 0,
    // not -1.
    std::fprintf(stderr,
                 "ZEBXCOM: needs %d arguments (product, directory, mode, page, field, report "
                 "file; in print mode a 7th, the print-at-once flag); %d given\n",
                 zeb::kCommentsArgumentCount, argc > 0 ? argc - 1 : 0);
    return 1;
  }
  const zeb::CommentsCommandLine line = zeb::ParseCommentsCommandLine(argc, argv);
  zeb::DirectoryNumber = line.directory_number;
  zeb::ReadInitFileOrExit();
  zeb::CheckDatabaseServerOrExit();
  std::string error;
  // main owns the console and UseConsole gets a reference. Being declared before the module, it is
  // destroyed after it.
  std::unique_ptr<zeb::TerminalConsole> console = zeb::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "ZEBXCOM: %s\n", error.c_str());
    return 1;
  }
  zeb::UseConsole(*console);
  zeb::DetectVideoMode();
  zeb::CommentsModule module(line, zeb::settings().InsertMode);
  module.Run();
  return 0;
}
