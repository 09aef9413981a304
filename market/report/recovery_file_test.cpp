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

}  // namespace
}  // namespace zeb
