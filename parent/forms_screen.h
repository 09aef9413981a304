// The forms program's own screen: the reports of the data directory, and
// the keys that start the three modules on the chosen report or open the
// printer setups of the reports the modules print.
#pragma once

#include <string>

#include "parent/module_launcher.h"

namespace zeb {

// What the screen asks of the program around it: running a module means
// handing the terminal over to it and taking it back afterwards.
class ModuleRunner {
 public:
  virtual ~ModuleRunner() = default;
  // Runs the module and waits for it; false with `error` when it could not
  // be started (not built, not runnable). `output` is what the module wrote
  // to its standard output and error, shown when it has ended.
  virtual bool Run(const ModuleCommand& command, std::string& error, std::string& output) = 0;
};

struct FormsOptions {
  std::string data_dir = ".";  // the reports and data files; modules run here
  long directory_number = 0;
};

// Runs the screen until Esc. Returns 0, or 1 when the data directory
// cannot be read at all.
int RunFormsScreen(const FormsOptions& options, ModuleRunner& runner);

}  // namespace zeb
