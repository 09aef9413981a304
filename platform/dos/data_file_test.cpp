/*
 * Builds a scratch directory with a regular file, a directory and a FIFO, and checks the status
 * CheckDataFile gives for each and for a missing name.
 */
#include "platform/dos/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zeb {
namespace {

namespace fs = std::filesystem;

TEST(DataFileTest, OnlyRegularFilesAreData) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("data_file_" + std::to_string(::getpid()));
  fs::create_directories(dir / "ZEBINIT.DAT");
  std::ofstream(dir / "R.RPT") << "report";
  // Opening a FIFO for reading blocks until a writer comes, and none does here, so the check has
  // to decide without opening it.
  ASSERT_EQ(::mkfifo((dir / "F.RPT").c_str(), 0600), 0);
  struct Case { const char* name; DataFileStatus status; };
  const Case kCases[] = {
      {"R.RPT", DataFileStatus::kOk},
      {"ZEBINIT.DAT", DataFileStatus::kNotAFile},
      {"F.RPT", DataFileStatus::kNotAFile},
      {"NONE.RPT", DataFileStatus::kNotFound},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckDataFile((dir / c.name).string()), c.status);
  }
  EXPECT_EQ(DataFileProblem(DataFileStatus::kNotAFile), "not a file");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zeb
