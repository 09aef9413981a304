// For the screen kit's tests: fresh settings, no planned allocation
// failures, and a recording console filled with a pattern, so that a test
// can compare the screen afterwards with `before_`.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/screen/memory.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/recording_console.h"

namespace zeb::testing {

class PatternScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ResetAllocationFailures();
    UseConsole(console_);
    console_.FillWithPattern();
    before_ = console_.AllCells();
  }
  RecordingConsole console_;
  std::vector<uint8_t> before_;
};

}  // namespace zeb::testing
