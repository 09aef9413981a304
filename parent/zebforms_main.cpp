// zebforms: the stand-in forms program. Lists the reports of a data
// directory and starts the modules on them: zebforms [DATA_DIR]
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kit/screen/video.h"
#include "kit/services/database_check.h"
#include "kit/services/init_file.h"
#include "platform/cli/standard_options.h"
#include "platform/console/terminal_console.h"
#include "parent/forms_screen.h"
#include "parent/module_launcher.h"

namespace {

constexpr zeb::ProgramText kProgram = {
    "zebforms", "[DATA_DIR]",
    "The stand-in forms program: lists the reports (*.RPT) of the data directory,\n"
    "DATA_DIR or the current one, and starts the modules on the report chosen:\n"
    "ZEBMKT2 (F2), ZEBXCOM to edit (F3) or print (F4) the extended comments and\n"
    "ZEBLASR (F5). The modules are found beside zebforms. F6 sets up the printer\n"
    "of a report, Esc ends. The modules started read the environment below too.\n",
    zeb::kReadsTerminal | zeb::kReadsPrinter | zeb::kReadsDrives | zeb::kReadsDatabase};

// Hands the terminal to a module for its run: the forms program's console
// is closed (the terminal restored) and opened again afterwards.
class TerminalModuleRunner : public zeb::ModuleRunner {
 public:
  explicit TerminalModuleRunner(std::unique_ptr<zeb::TerminalConsole> console)
      : console_(std::move(console)) {
    zeb::UseConsole(*console_);
  }

  bool Run(const zeb::ModuleCommand& command, std::string& error, std::string& output) override {
    const std::string bin_dir = zeb::ProgramDirectory();
    const std::string path = zeb::FindModule(bin_dir, command.program);
    if (path.empty()) {
      error = command.program + " is not built yet: there is no program " + command.program +
              " in " + bin_dir + ".";
      return false;
    }
    console_.reset();
    const bool ran = zeb::RunModule(path, command, error, output);
    std::string open_error;
    console_ = zeb::TerminalConsole::Open(open_error);
    if (!console_) {
      std::fprintf(stderr, "zebforms: %s\n", open_error.c_str());
      std::exit(1);
    }
    zeb::UseConsole(*console_);
    return ran;
  }

 private:
  std::unique_ptr<zeb::TerminalConsole> console_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  zeb::FormsOptions options;
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) return zeb::UsageError(kProgram);
  if (argc == 2 && ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "zebforms: cannot open the data directory %s: %s\n", argv[1],
                 std::strerror(errno));
    return 1;
  }
  // The forms program keeps its colours in ZEBINIT.DAT too; without one
  // (or with a damaged one) it runs in its built-in colours.
  zeb::ReadInitFile();
  zeb::CheckDatabaseServerOrExit();

  std::string error;
  std::unique_ptr<zeb::TerminalConsole> console = zeb::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "zebforms: %s\n", error.c_str());
    return 1;
  }
  TerminalModuleRunner runner(std::move(console));
  return zeb::RunFormsScreen(options, runner);
}
