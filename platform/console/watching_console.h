// Test support: a headless console that notes, each time the screen is
// shown (Present, and so before any blocking work), what the test's watch
// says then: how much was printed, whether a file exists yet. So a test
// sees that the screen came before the work.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console/headless_console.h"

namespace zeb {

class WatchingConsole final : public HeadlessConsole {
 public:
  // The console is put in use (UseConsole) at once.
  explicit WatchingConsole(std::function<std::string()> watch, std::string_view script = "")
      : HeadlessConsole(script), watch_(std::move(watch)) {
    UseConsole(*this);
  }
  void Present() override { seen_.push_back(watch_()); }

  // What the watch said at each showing, in order.
  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  std::function<std::string()> watch_;
  std::vector<std::string> seen_;
};

}  // namespace zeb
