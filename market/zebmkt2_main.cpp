// ZEBMKT2 PRODUCT REPORT-FILE OFFSET RUN DIRECTORY PHRASE-FILE RECOMPUTE:
// the market-data module, started by the forms program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kit/screen/video.h"
#include "kit/services/database_check.h"
#include "market/market_module.h"
#include "platform/cli/standard_options.h"
#include "platform/console/headless_console.h"
#include "platform/console/terminal_console.h"

namespace {

// The text and the list of things the program reads, handed to the standard options.
constexpr zeb::ProgramText kProgram = {
    "ZEBMKT2", "PRODUCT REPORT-FILE OFFSET RUN DIRECTORY PHRASE-FILE RECOMPUTE",
    "The market data module, started by zebforms (F2, Shift-F2) in the data\n"
    "directory: comparables 4-6 of the sales comparison grid with their\n"
    "adjustments, the reconciliation summary and the comparable sales database.\n"
    "\n"
    "  PRODUCT      the product code, ZEB\n"
    "  REPORT-FILE  the report image file\n"
    "  OFFSET       the byte offset of the report in it\n"
    "  RUN          1 runs the pages; anything else loads and ends\n"
    "  DIRECTORY    the data directory number (0: the directory itself)\n"
    "  PHRASE-FILE  the report's phrase table\n"
    "  RECOMPUTE    1 recomputes comparables 4-6 at start\n",
    zeb::kReadsTerminal | zeb::kReadsPrinter | zeb::kReadsDrives | zeb::kReadsDatabase};

}  // namespace

int main(int argc, char** argv) {
  // Comes before the arguments are counted, so a standard option is answered without the seven
  // arguments.
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  // With an argc of 0 there is no program name to skip, and the range is empty instead of starting
  // past its end.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  zeb::MarketCommandLine line;
  if (!zeb::ParseMarketCommandLine(args, line)) {
    std::fprintf(stderr,
                 "ZEBMKT2: needs 7 arguments (product, report file, offset, run flag, directory, "
                 "phrase file, recompute flag); %d given\n",
                 int(args.size()));
    return 1;
  }
  zeb::MarketModule module;
  std::string error;
  // Start settles whether there is anything to do: kEnd leaves with 0, kFailed reports its reason
  // and leaves with 1, and kLoad alone goes on.
  switch (module.Start(line, error)) {
    case zeb::StartResult::kEnd: return 0;
    case zeb::StartResult::kFailed: std::fprintf(stderr, "ZEBMKT2: %s\n", error.c_str()); return 1;
    case zeb::StartResult::kLoad: break;
  }
  // Done before the load and while the terminal is still in its normal state, since the page
  // console is opened further down.
  zeb::CheckDatabaseServerOrExit();
  if (!module.RunsPages()) {
    // Nothing is shown: a record-manager error of the load has no screen.
    zeb::HeadlessConsole quiet;
    // The load needs a console in place even here; this one lives until the block returns, after
    // Load is done.
    zeb::UseConsole(quiet);
    module.Load();
    return 0;
  }
  std::unique_ptr<zeb::TerminalConsole> console = zeb::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "ZEBMKT2: %s\n", error.c_str());
    return 1;
  }
  zeb::UseConsole(*console);
  // The console is set first, so that errors of the load can be shown on it, and Run works on what
  // Load has read.
  module.Load();
  module.Run();
  return 0;
}
