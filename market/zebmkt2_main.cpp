// ZEBMKT2 PRODUCT REPORT-FILE OFFSET RUN DIRECTORY PHRASE-FILE RECOMPUTE:
// the market-data module, started by the forms program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kit/screen/video.h"
#include "market/market_module.h"
#include "platform/console/headless_console.h"
#include "platform/console/terminal_console.h"

int main(int argc, char** argv) {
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
  switch (module.Start(line, error)) {
    case zeb::StartResult::kEnd: return 0;
    case zeb::StartResult::kFailed: std::fprintf(stderr, "ZEBMKT2: %s\n", error.c_str()); return 1;
    case zeb::StartResult::kLoad: break;
  }
  if (!module.RunsPages()) {
    // Nothing is shown: a record-manager error of the load has no screen.
    zeb::HeadlessConsole quiet;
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
  module.Load();
  module.Run();
  return 0;
}
