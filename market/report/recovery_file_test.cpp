#include "market/report/recovery_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zeb {
namespace {

namespace fs = std::filesystem;

class RecoveryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::temp_directory_path() / ("recovery_" + std::to_string(::getpid()) + ".XCR")).string();
  }
  void TearDown() override {
    fs::remove(path_);
    fs::remove(path_ + ".old");
  }
  void Put(const std::vector<uint8_t>& bytes) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 std::streamsize(bytes.size()));
  }
  std::string path_;
};

TEST_F(RecoveryFileTest, WhatIsWrittenIsReadBackAndAnyDamageIsSeen) {
  RecoveryFile file{"XCOM", "      123", 1798862400, {"", "typed text", std::string("a\0b\xFD\xFE", 5)}};
  const std::vector<uint8_t> bytes = EncodeRecoveryFile(file);
  Put(bytes);
  RecoveryFile read;
  ASSERT_EQ(ReadRecoveryFile(path_, read), RecoveryRead::kOk);
  EXPECT_EQ(read.module, "XCOM");
  EXPECT_EQ(read.file_number, "      123");
  EXPECT_EQ(read.written, 1798862400);
  EXPECT_EQ(read.parts, file.parts);

  // Every byte matters, and so does the length.
  for (size_t at : {size_t(0), size_t(13), size_t(20), size_t(40), bytes.size() - 1}) {
    std::vector<uint8_t> damaged = bytes;
    damaged[at] ^= 0x01;
    Put(damaged);
    EXPECT_EQ(ReadRecoveryFile(path_, read), RecoveryRead::kDamaged) << at;
  }
  for (size_t length : {size_t(0), size_t(10), bytes.size() - 5}) {
    Put({bytes.begin(), bytes.begin() + ptrdiff_t(length)});
    EXPECT_EQ(ReadRecoveryFile(path_, read), RecoveryRead::kDamaged) << length;
  }
  fs::remove(path_);
  EXPECT_EQ(ReadRecoveryFile(path_, read), RecoveryRead::kMissing);
}

// Only a regular file is read: a FIFO or a directory left under the name
// must neither hang the start nor pass for kept work.
TEST_F(RecoveryFileTest, AnythingButARegularFileIsDamaged) {
  RecoveryFile read;
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  EXPECT_EQ(ReadRecoveryFile(path_, read), RecoveryRead::kDamaged);
  fs::remove(path_);
  fs::create_directory(path_);
  EXPECT_EQ(ReadRecoveryFile(path_, read), RecoveryRead::kDamaged);
}

TEST_F(RecoveryFileTest, PathIsTheReportsWithTheModulesExtensionAndAsideIsOld) {
  EXPECT_EQ(RecoveryFilePath("REPORT01.RPT", "XCR"), "REPORT01.XCR");
  EXPECT_EQ(RecoveryFilePath("data/1/REPORT01.RPT", "MKR"), "data/1/REPORT01.MKR");
  EXPECT_EQ(RecoveryFilePath("my.dir/REPORT", "XCR"), "my.dir/REPORT.XCR");
  Put({1, 2, 3});
  ASSERT_TRUE(KeepRecoveryFileAside(path_));
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_TRUE(fs::exists(path_ + ".old"));
}

// The files a start offers: the plain name and the numbered ones beside
// it, damaged ones first, then by the time their work was kept; the
// aside, temporary and other names are not among them.
TEST_F(RecoveryFileTest, KeptFilesAreFoundOldestFirst) {
  const fs::path directory = path_ + ".d";
  fs::create_directory(directory);
  const std::string path = (directory / "REPORT01.XCR").string();
  const auto put = [&](const std::string& name, int64_t written) {
    const std::vector<uint8_t> bytes = EncodeRecoveryFile({"XCOM", "123", written, {name}});
    std::ofstream(path + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  put("", 300);
  put(".2", 100);
  put(".10", 200);
  for (const char* ignored : {".1", ".02", ".100", ".old", ".2.old", ".123.tmp", "X"}) put(ignored, 50);
  std::ofstream(path + ".3") << "cut short";
  const std::vector<KeptRecovery> kept = FindKeptRecoveryFiles(path);
  std::vector<std::string> names;
  for (const KeptRecovery& k : kept) names.push_back(k.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"REPORT01.XCR.3", "REPORT01.XCR.2", "REPORT01.XCR.10",
                                             "REPORT01.XCR"}));
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].read, RecoveryRead::kDamaged);
  EXPECT_EQ(kept[1].file.parts, std::vector<std::string>{".2"});
  EXPECT_TRUE(StillHeld(kept[3].held));
  // Set aside only while the name still holds the file that was read.
  put(".new", 400);
  fs::rename(path + ".new", path);
  KeepRecoveryFileAside(kept[3].held);
  EXPECT_TRUE(fs::exists(path));
  KeepRecoveryFileAside(kept[1].held);
  EXPECT_TRUE(fs::exists(path + ".2.old"));
  fs::remove_all(directory);
}

}  // namespace
}  // namespace zeb
