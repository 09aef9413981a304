// For the ADDM.DAT tests: a fresh data directory as the current directory,
// a console that remembers row 24 at every key read (the record manager's
// error line shows there), and a day of the tests' choosing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "kit/screen/dates.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/data_directory_test_support.h"
#include "kit/services/data_path.h"
#include "kit/services/init_settings.h"
#include "platform/console/recording_console.h"

namespace zeb::testing {

class MarketStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ResetInitSettings();
    DirectoryNumber = 0;
    dir_.emplace("zebaddm");
    Keys("");
  }
  void TearDown() override {
    DirectoryNumber = 0;
    ResetInitSettings();
    dir_.reset();
  }

  // A console with this key script, drawn on from now on.
  RecordingConsole& Keys(std::string_view script) {
    console_ = std::make_unique<RecordingConsole>(script);
    UseConsole(*console_);
    return *console_;
  }
  RecordingConsole& console() { return *console_; }

 private:
  std::optional<ScopedDataDirectory> dir_;
  std::unique_ptr<RecordingConsole> console_;
  ScopedToday today_{DateRecord{22, 12, 2026}};
};

}  // namespace zeb::testing
