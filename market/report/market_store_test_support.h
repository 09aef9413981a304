// For the ADDM.DAT tests: a fresh data directory as the current directory,
// a console that remembers row 24 at every key read (the record manager's
// error line shows there), and a day of the tests' choosing.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/screen/dates.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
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
    old_dir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "zebaddm-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    Keys("");
  }
  void TearDown() override {
    DirectoryNumber = 0;
    ResetInitSettings();
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  // A console with this key script, drawn on from now on.
  RecordingConsole& Keys(std::string_view script) {
    console_ = std::make_unique<RecordingConsole>(script);
    UseConsole(*console_);
    return *console_;
  }
  RecordingConsole& console() { return *console_; }

  std::filesystem::path dir_;
  ScopedToday today_{DateRecord{22, 12, 2026}};

 private:
  std::filesystem::path old_dir_;
  std::unique_ptr<RecordingConsole> console_;
};

}  // namespace zeb::testing
