// For the comp tests: a fresh data directory with fresh settings, a
// recording console whose key script the scan cannot eat (no typing ahead
// unless a test asks for it), and comps written straight into a comp file.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "kit/screen/dates.h"
#include "kit/screen/memory.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "kit/services/init_settings.h"
#include "market/comps/comp_file.h"
#include "market/comps/comp_file_list.h"
#include "platform/console/recording_console.h"

namespace zeb::comps::testing {

class ScriptConsole : public RecordingConsole {
 public:
  using RecordingConsole::RecordingConsole;
  bool type_ahead = false;  // whether KeyWaiting sees the script's next keys
  bool KeyWaiting() override { return type_ahead && RecordingConsole::KeyWaiting(); }
};

// While one lives, no file may grow beyond `bytes`: a full disk.
class ScopedFullDisk {
 public:
  explicit ScopedFullDisk(rlim_t bytes) {
    previous_signal_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFullDisk() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previous_signal_);
  }

 private:
  rlimit previous_{};
  sighandler_t previous_signal_;
};

class CompsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ResetInitSettings();
    ResetAllocationFailures();
    ResetSelectedCompFile();
    DirectoryNumber = 0;
    old_dir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "zebcomps-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    Keys("");
  }
  void TearDown() override {
    CloseCompFile(comp_);
    DirectoryNumber = 0;
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  ScriptConsole& Keys(std::string_view script) {
    console_ = std::make_unique<ScriptConsole>(script);
    UseConsole(*console_);
    return *console_;
  }

  void OpenComps(std::string_view name = "ZEBCOMPS.DAT") {
    ASSERT_EQ(OpenCompFile(comp_, 0, name), kOk);
  }

  // Saves a comp with this ID (empty: the next one) and these fields.
  template <typename Fill>
  std::string Save(std::string_view id, Fill fill) {
    comp_.record.Clear();
    comp_.record.SetText(kId, id);
    comp_.record.SetText(kStatus, "S");
    fill(comp_.record);
    size_t length = kCompSize;
    EXPECT_EQ(SaveComp(comp_, length), kOk);
    return std::string(comp_.record.Text(kId));
  }

  ScopedToday today_{DateRecord{12, 5, 1998}};
  std::filesystem::path old_dir_, dir_;
  std::unique_ptr<ScriptConsole> console_;
  CompFile comp_;
};

}  // namespace zeb::comps::testing
