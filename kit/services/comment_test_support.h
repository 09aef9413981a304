// For the comment library tests: a fresh data directory with its own
// comment file, a console that remembers what the screen showed at each key
// read (prompts put row 24 back, so only then can a test see them), and
// direct reads and writes of comments.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/comment_file.h"
#include "kit/services/data_path.h"
#include "platform/console/recording_console.h"

namespace zeb::testing {

// Stores a comment in the comment file of the current data directory.
inline void AddLibraryComment(int section, int field, int number, std::string_view description,
                              std::string_view text) {
  std::array<uint8_t, kPositionBlockSize> position{};
  ASSERT_EQ(OpenCommentFile(position), kOk);
  CommentRecord record;
  record.SetKey(section, field, number);
  record.SetDescription(description);
  record.SetText(text);
  CommentKey key = record.Key();
  EXPECT_EQ(CommentCall(kInsert, position, record, key), kOk);
  CloseCommentFile(position);
}

class CommentLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    DirectoryNumber = 0;
    old_dir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "zebcmt-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    Keys("");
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

  void Add(int section, int field, int number, std::string_view description,
           std::string_view text) {
    AddLibraryComment(section, field, number, description, text);
  }

  // The stored comment as "description|text", or "status N", read through
  // a fresh open as the next run would.
  std::string Find(int section, int field, int number) {
    std::array<uint8_t, kPositionBlockSize> position{};
    if (Status s = OpenCommentFile(position); s != kOk) return "open status " + std::to_string(s);
    CommentRecord record(CommentRecordLength(position));
    const Status s = GetComment(position, section, field, number, record);
    CloseCommentFile(position);
    if (s != kOk) return "status " + std::to_string(s);
    return std::string(record.Description()) + "|" + std::string(record.Text());
  }

  std::filesystem::path dir_;

 private:
  std::filesystem::path old_dir_;
  std::unique_ptr<RecordingConsole> console_;
};

}  // namespace zeb::testing
