// Test support: a recording console whose terminal goes away once its
// key script is used up. The hang-up file the program prepared at that
// wait for a key is written, as the SIGHUP handler writes it, and the
// process ends there (tests run the program in a child process).
#pragma once

#include <unistd.h>

#include <functional>

#include "platform/console/hangup_file.h"
#include "platform/console/recording_console.h"

namespace zeb {

class HangingUpConsole : public RecordingConsole {
 public:
  using RecordingConsole::RecordingConsole;
  // Runs when the keys are used up, before the hang-up file is written
  // (a test lets another station get that far first).
  std::function<void()> before_hangup;
  Key ReadKey() override {
    if (KeysLeft() == 0) {
      if (before_hangup) before_hangup();
      WriteHangupFileNow();
      ::_exit(0);
    }
    return RecordingConsole::ReadKey();
  }
};

}  // namespace zeb
