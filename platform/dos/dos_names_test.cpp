/*
 * Checks how DOS names become host paths against a small real directory tree that stands for drive
 * C:. The tree has mixed-case names, so a result in that spelling can only come from matching what
 * is on disk. The tests of D: need ZEB_DRIVE_D to be unset in the environment.
 */
#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zeb {
namespace {

namespace fs = std::filesystem;

class DosNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's tree.
    root_ = fs::temp_directory_path() / ("dos_names_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Data" / "12");
    std::ofstream(root_ / "Data" / "12" / "ZEBinit.dat") << "x";
    ::setenv("ZEB_DRIVE_C", root_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("ZEB_DRIVE_C");
    fs::remove_all(root_);
  }
  fs::path root_;
};

TEST_F(DosNamesTest, MatchesEveryPartWithoutRegardToCase) {
  const std::string want = (root_ / "Data" / "12" / "ZEBinit.dat").string();
  EXPECT_EQ(HostPath("C:\\DATA\\12\\ZEBINIT.DAT"), want);
  EXPECT_EQ(HostPath("c:data/12/zebinit.dat"), want);
  EXPECT_TRUE(DosFileExists("C:\\data\\12\\ZebInit.Dat"));
  EXPECT_FALSE(DosFileExists("C:\\data\\12"));  // a directory is not a file
}

TEST_F(DosNamesTest, NewNamesKeepTheProgramsSpelling) {
  // "data" exists as "Data" and takes that spelling; NEW.PRN does not exist and stays as written.
  EXPECT_EQ(HostPath("C:\\data\\NEW.PRN"), (root_ / "Data" / "NEW.PRN").string());
  EXPECT_FALSE(DosFileExists("C:\\data\\NEW.PRN"));
}

TEST_F(DosNamesTest, UnsetDriveIsTheCurrentDirectory) {
  EXPECT_EQ(HostPath("D:OUT.PRN"), "OUT.PRN");
  EXPECT_EQ(HostPath("D:\\OUT.PRN"), "OUT.PRN");  // the drive's root is that directory
  EXPECT_EQ(HostPath("d:\\FORMS\\X.SFP"), "FORMS/X.SFP");
  EXPECT_EQ(HostPath("D:\\"), "");
  EXPECT_EQ(HostPath(""), "");
}

TEST_F(DosNamesTest, NamesNeverLeaveTheirDrive) {
  const std::string c = root_.string();
  struct Case { const char* name; std::string want; };
  // Steps up beyond the root are dropped: "\DATA\..\..\..\OUT.PRN" goes down one level and up
  // three, and ends as OUT.PRN in the root.
  const Case kCases[] = {
      {"C:\\..\\..\\ESC", c + "/ESC"},
      {"C:\\DATA\\..\\..\\..\\OUT.PRN", c + "/OUT.PRN"},
      {"C:\\data\\.\\12\\..\\NEW.PRN", c + "/Data/NEW.PRN"},
      {"C:..", c},
      {"\\tmp\\x", "tmp/x"},
      {"/tmp/../x", "/x"},
      {"..\\..\\X", "X"},
      {"D:\\..\\X", "X"},
      {"DATA\\..\\..\\X", "X"},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(HostPath(k.name), k.want);
  }
}

}  // namespace
}  // namespace zeb
