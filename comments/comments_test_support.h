// For the extended comments tests: a fresh data directory as the current
// directory, fresh settings, a recording console with a key script, a
// report image in memory bound to a session, and the questions asked.
// Tests named TwoStations* run again on the database server
// (server_test_support.h; the binary's ProcessDatabase is registered in
// text_comment_file_test.cpp).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "comments/comment_session.h"
#include "comments/extended_comments_store.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "kit/services/init_settings.h"
#include "market/report/report_image.h"
#include "platform/console/recording_console.h"
#include "platform/recordmgr/server_test_support.h"

namespace zeb::testing {

// A station that loads the report's extended comments, makes them `texts`
// and saves them (keeping its own where another station changed one too).
inline Status SaveAsStation(std::string_view file_number, const ExtendedCommentTexts& texts) {
  ExtendedCommentTexts loaded, mine = texts;
  LoadExtendedComments(file_number, loaded);
  return StoreExtendedComments(file_number, loaded, mine, [](int, const std::string&) { return true; });
}

class CommentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ResetInitSettings();
    DirectoryNumber = 0;
    old_dir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "zebxcom-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    Keys("");
    session_.report = report_.View();
    session_.file_number = "      123";
  }
  void TearDown() override {
    DirectoryNumber = 0;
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

  // Whether row 24 showed a line starting with `text` at some key read.
  bool Asked(std::string_view text) const {
    for (const std::string& line : console_->MessageLines())
      if (line.starts_with(text)) return true;
    return false;
  }

  std::filesystem::path dir_;
  ReportBuffer report_;
  CommentSession session_;

 private:
  std::filesystem::path old_dir_;
  std::unique_ptr<RecordingConsole> console_;
};

}  // namespace zeb::testing
