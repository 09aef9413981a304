// A LaserPrinter for tests: keeps every byte, and marks the setup's
// initialization and reset with the codes a real setup might hold, so that
// a test compares the whole job byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "laser/printer_output.h"

namespace zeb {

inline constexpr std::string_view kTestInit = "<init>";
inline constexpr std::string_view kTestReset = "<reset>";

class FakePrinter final : public LaserPrinter {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Flush() override { ++flushes_; }
  void Initialize() override { bytes_.append(kTestInit); }
  void Reset() override { bytes_.append(kTestReset); }
  void WaitAfterPage() override { bytes_.append("<wait>"); }
  void CopyFiles(std::string_view pattern) override {
    bytes_.append("<copy ").append(pattern).append(">");
  }

  const std::string& bytes() const { return bytes_; }
  int flushes() const { return flushes_; }

 private:
  std::string bytes_;
  int flushes_ = 0;
};

}  // namespace zeb
