/*
 * Checks how printer setups are created, found and read, by running the routines on a data file in
 * a fresh directory. Records are put straight into the file, then RetrievePrinterSetup loads them
 * into the shared printer_setup(), whose fields are compared. Row 24 of the console shows whether
 * an error was put up, and forced allocation failures reach the paths for short memory. The
 * fixture starts each test with default settings and its own directory, so no test depends on the
 * one before.
 */
#include "kit/services/printer_setup_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "kit/services/btrieve_file.h"
#include "kit/services/printer_control.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_screen.h"
#include "kit/services/printer_test_support.h"
#include "platform/recordmgr/create_buffer.h"
#include "platform/recordmgr/mounted_disk_test_support.h"

namespace zeb {
namespace {

class PrinterSetupFileTest : public testing::PrinterTest {
 protected:
  // Stores `setup` as another program would, straight into the file.
  void Insert(const PrinterSetup& setup) {
    std::array<uint8_t, kPositionBlockSize> block{};
    // This open is only there to create the file when it is missing; the record goes in through
    // the second, separate open.
    ASSERT_EQ(OpenPrinterSetupFile("ZEBPSU.DAT", block), kOk);
    BtrieveFile file;
    ASSERT_EQ(file.Open("ZEBPSU.DAT"), kOk);
    ClosePrinterSetupFile(block);
    EXPECT_EQ(file.Insert(setup.Bytes()), kOk);
  }
};

TEST_F(PrinterSetupFileTest, FirstUseCreatesTheFileAndGivesTheDefaults) {
  printer_setup().SetPageLength(12);  // left from another report
  EXPECT_EQ(RetrievePrinterSetup("ZEB", "20"), kKeyNotFound);
  EXPECT_TRUE(std::filesystem::exists("ZEBPSU.DAT"));
  const PrinterSetup& s = printer_setup();
  EXPECT_EQ(s.Identifier(), "20       ");
  EXPECT_EQ(s.PageLength(), 66);
  EXPECT_EQ(s.Device(), "PRN");
  EXPECT_EQ(console().Text(24, 0, 80), std::string(80, ' '));  // no error line
}

TEST_F(PrinterSetupFileTest, AReadOnlyDataDirectoryStillGivesItsSetups) {
  zeb::testing::MountedDisk disk(256 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
  std::filesystem::current_path(disk.dir());
  PrinterSetup stored = DefaultPrinterSetup("ADDENDUM");
  stored.SetPrinterName("LaserJet 4");
  Insert(stored);
  // The record goes in first, as no write can follow; the load then relies on kOpenReadOnly.
  ASSERT_TRUE(disk.MakeReadOnly());
  EXPECT_EQ(RetrievePrinterSetup("ZEB", "ADDENDUM"), kOk);
  EXPECT_EQ(printer_setup().PrinterName(), "LaserJet 4");
  EXPECT_EQ(console().Text(24, 0, 80), std::string(80, ' '));  // no error line
  // Moves the current directory off the mounted disk before `disk` goes out of scope.
  std::filesystem::current_path(dir_);
}

TEST_F(PrinterSetupFileTest, IdentifierIsKeyedOnEightCharactersWithoutCase) {
  PrinterSetup stored = DefaultPrinterSetup("EXT_COMNT");
  stored.SetPrinterName("LaserJet");
  Insert(stored);
  // Differs from the stored identifier in case and in the ninth character, and still finds it. The
  // identifier then comes from the record, not from the argument.
  EXPECT_EQ(RetrievePrinterSetup("ZEB", "ext_comnX"), kOk);
  EXPECT_EQ(printer_setup().PrinterName(), "LaserJet");
  EXPECT_EQ(printer_setup().Identifier(), "EXT_COMNT");

  BtrieveFile file;
  ASSERT_EQ(file.Open("ZEBPSU.DAT"), kOk);
  EXPECT_EQ(file.Insert(DefaultPrinterSetup("EXT_COMNZ").Bytes(), 0, "\x05"), kDuplicateKey);
}

TEST_F(PrinterSetupFileTest, ShortStoredRecordKeepsTheDefaultsOfWhatItLacks) {
  const std::vector<uint8_t> spec =
      CreateBufferBuilder(100, 512, 0).Key({{1, 8, 0x22}}).UpperAlt(CaseFold::kUpperToLower).Bytes();
  ASSERT_EQ(BtrieveFile::Create("ZEBPSU.DAT", spec), kOk);
  PrinterSetup old = DefaultPrinterSetup("21");
  old.SetPageLength(40);
  old.SetInitCodes("CHR(27):\"E\"");
  // The device lies at offset 190, past the 100 bytes stored, so this empty one is not written and
  // the default "PRN" must come back.
  old.SetDevice("");
  {
    BtrieveFile file;
    ASSERT_EQ(file.Open("ZEBPSU.DAT"), kOk);
    ASSERT_EQ(file.Insert(std::span(old.Bytes().data(), 100)), kOk);
  }
  EXPECT_EQ(RetrievePrinterSetup("ZEB", "21"), kOk);
  const PrinterSetup& s = printer_setup();
  EXPECT_EQ(s.PageLength(), 40);
  EXPECT_EQ(s.InitCodes(), "CHR(27):\"E\"");
  EXPECT_EQ(s.Device(), "PRN");
  EXPECT_EQ(s.TractorFeed(), 'Y');
  EXPECT_EQ(InitializePrinter(), PrintStatus::kOk);
  EXPECT_EQ(Printed(), "\x1B" "E");
}

TEST_F(PrinterSetupFileTest, FileInTheUsersDirectoryWhenThere) {
  DirectoryNumber = 7;
  EXPECT_EQ(PrinterSetupFileName("ZEB"), "ZEBPSU.DAT");
  // Number 7 alone changes nothing; once directory 7 holds the file, here in small letters, the
  // path leads there, in capitals.
  std::filesystem::create_directory("7");
  std::ofstream("7/zebpsu.dat") << "";
  EXPECT_EQ(PrinterSetupFileName("ZEB"), "7/ZEBPSU.DAT");
  DirectoryNumber = 0;
}

TEST_F(PrinterSetupFileTest, ShortMemoryShowsTheRoutinesTag) {
  struct Case { std::string_view tag; std::function<void()> run; };
  const Case kCases[] = {
      {"[RetrievePrinterSetup]", [] { EXPECT_EQ(RetrievePrinterSetup("ZEB", "20"), 1); }},
      {"[EditPrinterSetup]", [] { EXPECT_EQ(EditPrinterSetup("ZEB", "20"), 0); }},
      {"[InitializePrinter]", [] { InitializePrinter(); }},
      {"[ResetPrinter]", [] { ResetPrinter(); }},
  };
  printer_setup().SetInitCodes("'init'");
  printer_setup().SetResetCodes("'reset'");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.tag);
    // A new console for each case, so row 24 holds this case's message and one key is there for
    // its wait.
    Keys("x");
    FailAllocations(1);
    c.run();
    EXPECT_EQ(console().Text(24, 0, 18 + int(c.tag.size())),
              "Not enough memory " + std::string(c.tag));
    EXPECT_EQ(console().KeysLeft(), 0u);
    ResetAllocationFailures();
  }
  EXPECT_EQ(Printed(), "");
  // Memory is asked for before the file is opened, so nothing was created.
  EXPECT_FALSE(std::filesystem::exists("ZEBPSU.DAT"));
}

TEST_F(PrinterSetupFileTest, ShortMemoryForTheCreateBuffer) {
  Keys("x");
  FailAllocations(1, 1);  // the position block is had, the create buffer not
  // The status comes from CreatePrinterSetupFile through OpenPrinterSetupFile unchanged.
  EXPECT_EQ(RetrievePrinterSetup("ZEB", "20"), kSetupNoMemory);
  EXPECT_EQ(console().Text(24, 0, 46), "Not enough memory to create Printer Setup File");
  EXPECT_EQ(printer_setup().PageLength(), 66);
  EXPECT_FALSE(std::filesystem::exists("ZEBPSU.DAT"));
}

}  // namespace
}  // namespace zeb
