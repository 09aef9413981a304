#include "platform/dos/printer_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zeb {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// PCL and codes such as CHR(0) must reach the printer as they are.
const std::string kBinary("\x1B" "E\r\n\0\xFF\x1A", 7);

class PrinterStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "zebprn-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
    ::setenv("ZEB_DRIVE_C", dir_.c_str(), 1);
    ::unsetenv("ZEB_PRN");
  }
  void TearDown() override {
    stream_.ReopenOnPrn();
    ::unsetenv("ZEB_PRN");
    ::unsetenv("ZEB_DRIVE_C");
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  void PrintJob(std::string_view bytes) {
    EXPECT_EQ(stream_.Write(bytes), PrintStatus::kOk);
    EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
  }

  fs::path old_dir_, dir_;
  PrinterStream stream_;
};

TEST_F(PrinterStreamTest, UnsetPrnAppendsEachJobToPrnOut) {
  PrintJob(kBinary);
  PrintJob("second job");
  EXPECT_EQ(ReadAll(dir_ / "PRN.OUT"), kBinary + "second job");
}

TEST_F(PrinterStreamTest, PrnNamesAFile) {
  const fs::path target = dir_ / "printer.bin";
  ::setenv("ZEB_PRN", target.c_str(), 1);
  PrintJob("one");
  PrintJob(kBinary);
  EXPECT_EQ(ReadAll(target), "one" + kBinary);
  EXPECT_FALSE(fs::exists(dir_ / "PRN.OUT"));
}

TEST_F(PrinterStreamTest, PrnPipesIntoAPrintCommand) {
  ::setenv("ZEB_PRN", "|cat >> piped.out", 1);
  PrintJob(kBinary);
  PrintJob("again");
  EXPECT_EQ(ReadAll(dir_ / "piped.out"), kBinary + "again");
}

TEST_F(PrinterStreamTest, CommandThatStopsReadingFailsTheJobNotTheProgram) {
  ::setenv("ZEB_PRN", "|true", 1);
  const std::string block(64 * 1024, 'x');
  PrintStatus worst = PrintStatus::kOk;
  for (int i = 0; i < 64 && worst == PrintStatus::kOk; ++i) worst = stream_.Write(block);
  if (worst == PrintStatus::kOk) worst = stream_.ReopenOnPrn();
  EXPECT_EQ(worst, PrintStatus::kWriteError);
}

TEST_F(PrinterStreamTest, FailingCommandIsReportedWhenTheJobEnds) {
  ::setenv("ZEB_PRN", "|cat > /dev/null; exit 3", 1);
  EXPECT_EQ(stream_.Write("page"), PrintStatus::kOk);
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kWriteError);
}

TEST_F(PrinterStreamTest, DeviceFileIsTruncatedAndTakesTheWholeJob) {
  std::ofstream(dir_ / "OUT.PRN") << "an older and longer job";
  ASSERT_EQ(stream_.ReopenOnDevice("C:\\out.prn"), PrintStatus::kOk);
  EXPECT_FALSE(stream_.OnPrn());
  EXPECT_EQ(stream_.Device(), "C:\\out.prn");
  EXPECT_EQ(stream_.Write(kBinary), PrintStatus::kOk);
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
  EXPECT_TRUE(stream_.OnPrn());
  EXPECT_EQ(ReadAll(dir_ / "OUT.PRN"), kBinary);
  EXPECT_FALSE(fs::exists(dir_ / "PRN.OUT"));
}

TEST_F(PrinterStreamTest, DeviceNameIsNeverRunAsACommand) {
  ASSERT_EQ(stream_.ReopenOnDevice("|touch ran"), PrintStatus::kOk);
  EXPECT_EQ(stream_.Write("x"), PrintStatus::kOk);
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
  EXPECT_FALSE(fs::exists(dir_ / "ran"));
  EXPECT_EQ(ReadAll(dir_ / "|touch ran"), "x");
}

TEST_F(PrinterStreamTest, DeviceThatCannotBeOpenedLeavesTheStreamOnPrn) {
  EXPECT_EQ(stream_.ReopenOnDevice("C:\\NO\\SUCH\\DIR.PRN"), PrintStatus::kCannotOpen);
  EXPECT_TRUE(stream_.OnPrn());
  PrintJob("still printed");
  EXPECT_EQ(ReadAll(dir_ / "PRN.OUT"), "still printed");
}

TEST_F(PrinterStreamTest, PrnThatCannotBeOpenedIsAStatus) {
  ::setenv("ZEB_PRN", (dir_ / "missing" / "prn").c_str(), 1);
  EXPECT_EQ(stream_.Write("lost"), PrintStatus::kCannotOpen);
}

TEST(PrinterCaptureTest, HoldsEveryPrnJobAndLeavesFilesAlone) {
  ScopedPrinterCapture capture;
  ThePrinterStream().Write(kBinary);
  ThePrinterStream().ReopenOnPrn();
  ThePrinterStream().Write("open job");
  EXPECT_EQ(capture.Bytes(), kBinary + "open job");
}

TEST(PrnNameTest, TrimmedAndCaseBlind) {
  EXPECT_TRUE(IsPrnName("PRN"));
  EXPECT_TRUE(IsPrnName(" prn  "));
  EXPECT_FALSE(IsPrnName("PRN.OUT"));
  EXPECT_FALSE(IsPrnName(""));
}

}  // namespace
}  // namespace zeb
