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
#include "platform/console/terminal_console.h"

int main(int argc, char** argv) {
  const zeb::CommentsCommandLine line = zeb::ParseCommentsCommandLine(argc, argv);
  zeb::DirectoryNumber = line.directory_number;
  zeb::ReadInitFileOrExit();
  zeb::CheckDatabaseServerOrExit();
  std::string error;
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
