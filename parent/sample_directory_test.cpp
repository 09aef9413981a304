/*
 * Runs MakeNewSampleDirectory in a scratch parent directory and checks which names it picks when
 * some are taken, and the error it gives when mkdir fails.
 */
#include "parent/sample_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zeb {
namespace {

namespace fs = std::filesystem;

class SampleDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zeb_sample_dir_" + std::to_string(::getpid()));
    // The path depends on the process ID alone, and a leftover zeb-sample would shift the expected
    // names.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SampleDirectoryTest, EachCallMakesANewDirectoryAndNothingExistingIsTaken) {
  // mkdir reports EEXIST for a file too, so the second call moves on to number 3.
  std::ofstream(dir_ / "zeb-sample-2") << "a user's file";
  std::string error;
  const std::string first = MakeNewSampleDirectory(dir_.string(), error);
  const std::string second = MakeNewSampleDirectory(dir_.string(), error);
  EXPECT_EQ(first, (dir_ / "zeb-sample").string());
  EXPECT_EQ(second, (dir_ / "zeb-sample-3").string()) << "zeb-sample-2 is a file: skipped";
  EXPECT_TRUE(fs::is_directory(second));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "zeb-sample-2"));
}

TEST_F(SampleDirectoryTest, ADirectoryThatCannotBeMadeIsReported) {
  // A file as parent gives an error other than EEXIST, which ends the search at the first name.
  std::ofstream(dir_ / "plain") << "not a directory";
  std::string error;
  EXPECT_EQ(MakeNewSampleDirectory((dir_ / "plain").string(), error), "");
  EXPECT_NE(error.find("plain/zeb-sample: Not a directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace zeb
