/*
 * Checks how a print job is bracketed by the setup's codes, how its outcome is reported on row 24,
 * how the page pause counts seconds, and how files are matched and copied to the printer. The
 * fixtures put a device or codes into the shared printer_setup(), drive ThePrinterStream(), and
 * compare bytes: Printed() for what reached PRN, ReadAll for what went into a device file.
 * InitializePrinter has to come before the body and ResetPrinter after it, since the reset ends
 * the job and puts the stream back on PRN.
 */
#include "kit/services/printer_control.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "kit/services/printer_copy.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_test_support.h"
#include "platform/console/watching_console.h"
#include "platform/dos/clock.h"

namespace zeb {
namespace {

class PrinterControlTest : public testing::PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    // The initialization codes use both separators and both kinds of quote, and come to seven
    // bytes: ESC, E and "(s10H".
    printer_setup().SetInitCodes("CHR(27):\"E\";'(s10H'");
    printer_setup().SetResetCodes("CHR(27):'E'");
  }
  // The status of InitializePrinter is dropped here; the test of devices that cannot be opened
  // checks it by itself.
  static void PrintJob(std::string_view body) {
    InitializePrinter();
    ThePrinterStream().Write(body);
    EXPECT_EQ(ResetPrinter(), PrintStatus::kOk);
  }
};

TEST_F(PrinterControlTest, CodesBracketTheJobOnPrn) {
  printer_setup().SetDevice(" prn ");
  PrintJob("body");
  // The literals are broken up because a hex escape takes every hex digit after it: an E or a b
  // right behind one would become part of the number.
  EXPECT_EQ(Printed(), "\x1B\x45\x28\x73\x31\x30\x48" "body" "\x1B" "E");
}

TEST_F(PrinterControlTest, DeviceFileTakesTheWholeJobAndPrnComesBack) {
  // The old text has 26 characters and the new job 13 bytes, so the exact comparison fails if the
  // file is not truncated when it is opened.
  std::ofstream(dir_ / "OUT.PRN") << "the job before, and longer";
  printer_setup().SetDevice("C:\\OUT.PRN");
  PrintJob("body");
  EXPECT_EQ(ReadAll(dir_ / "OUT.PRN"), "\x1B" "E(s10Hbody\x1B" "E");
  EXPECT_TRUE(ThePrinterStream().OnPrn());
  // Printed() then holds "next" alone, which shows both that PRN is back and that none of the job
  // leaked to it.
  ThePrinterStream().Write("next");
  EXPECT_EQ(Printed(), "next");
}

TEST_F(PrinterControlTest, BlanksAroundTheDeviceAreNoPartOfTheFileName) {
  printer_setup().SetDevice(" C:\\OUT.PRN  ");
  PrintJob("body");
  EXPECT_EQ(ReadAll(dir_ / "OUT.PRN"), "\x1B" "E(s10Hbody\x1B" "E");
  EXPECT_EQ(Printed(), "");
}

TEST_F(PrinterControlTest, DeviceThatCannotBeOpenedGetsNoInitializationCodes) {
  std::ofstream(dir_ / "R.RPT") << "the user's report";
  // Two ways to fail: a directory that does not exist, and a report file the stream refuses to
  // write over.
  struct Case { const char* device; PrintStatus status; };
  const Case kCases[] = {{"C:\\NODIR\\X.PRN", PrintStatus::kCannotOpen},
                         {"C:\\R.RPT", PrintStatus::kRefused}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.device);
    printer_setup().SetDevice(c.device);
    // What was printed adds up over the cases, so each one looks only at the bytes after this
    // point.
    const size_t before = Printed().size();
    EXPECT_EQ(InitializePrinter(), c.status);
    ThePrinterStream().Write("body");
    ResetPrinter();
    // The reset codes still go out, to PRN, although the initialization codes were held back.
    EXPECT_EQ(Printed().substr(before), "body\x1B" "E");
  }
  EXPECT_EQ(ReadAll(dir_ / "R.RPT"), "the user's report");
}

TEST_F(PrinterControlTest, InvalidCodesAreNotSent) {
  // The separator between the two items is missing, which makes the whole text invalid, so not
  // even its ESC is sent. SendPrinterCodes answers kOk for it, and PrintJob's own check still
  // holds.
  printer_setup().SetInitCodes("CHR(27) 'E'");
  printer_setup().SetResetCodes("'unclosed");
  PrintJob("body");
  EXPECT_EQ(Printed(), "body");
}

TEST_F(PrinterControlTest, ZeroBytesInCodesAreSent) {
  printer_setup().SetInitCodes("CHR(27):CHR(0):'x'");
  printer_setup().SetResetCodes("");
  PrintJob("");
  // The length is given because a plain literal would end at its zero byte.
  EXPECT_EQ(Printed(), std::string("\x1B\0x", 3));
}

TEST(PrintOutcomeTextTest, SaysWhereTheJobWentOrWhyItFailed) {
  struct Case { PrintOutcome outcome; const char* text; };
  // The last three values say whether the job went to a command, whether it was delivered and
  // whether nothing was printed. An undelivered job names only its problem; a delivered one with a
  // problem says "instead" if the device was not used, and "but" otherwise.
  const Case kCases[] = {
      {{PrintStatus::kOk, "", "PRN.OUT", false, true}, "Printed to PRN.OUT"},
      {{PrintStatus::kOk, "", "lp -o raw", true, true}, "Sent to the print command \"lp -o raw\""},
      {{PrintStatus::kOk, "", "C:\\ADDENDA.PDF", false, true, true}, "Nothing printed"},
      {{PrintStatus::kWriteError, "cannot write to /dev/full: the disk is full", "/dev/full", false,
        false},
       "Print job failed: cannot write to /dev/full: the disk is full"},
      {{PrintStatus::kRefused, "R.RPT is a report image", "PRN.OUT", false, true},
       "Printed to PRN.OUT instead: R.RPT is a report image"},
      {{PrintStatus::kReadError, "cannot read A.FNT: no permission", "C:\\OUT.PRN", false, true},
       "Printed to C:\\OUT.PRN, but cannot read A.FNT: no permission"},
  };
  for (const Case& c : kCases) EXPECT_EQ(PrintOutcomeText(c.outcome), c.text);
}

TEST_F(PrinterControlTest, FailedJobWaitsForAKeyAndAFinishedOneStaysOnRow24) {
  // One key for two reports: the good job must leave it in the queue and the failed one must take
  // it.
  Keys("x");
  printer_setup().SetDevice("PRN");
  PrintJob("body");
  ShowPrintOutcome();
  // The fifteenth character is a blank from the padding that clears the rest of the row.
  EXPECT_EQ(console().Text(24, 0, 15), "Printed to PRN ");
  // With the capture off, PRN follows ZEB_PRN, and each write to /dev/full fails as on a full
  // disk.
  ThePrinterStream().CapturePrnInto(nullptr);
  ::setenv("ZEB_PRN", "/dev/full", 1);
  InitializePrinter();
  ThePrinterStream().Write(std::string(10000, 'x'));
  EXPECT_EQ(ResetPrinter(), PrintStatus::kWriteError);
  ShowPrintOutcome();
  ::unsetenv("ZEB_PRN");
  EXPECT_EQ(console().KeysLeft(), 0u);  // the failure waited for its key
}

TEST(WaitSecondsTest, CountsAcrossMidnight) {
  struct Case { TimeOfDay start; int step, seconds, pauses; };
  // From 23:59:59 in steps of 2, the first pause goes from second 86399 to 1, a difference of
  // -86398 that wraps to 2; the second makes 4, which is enough for 3. In steps of 7, fourteen
  // pauses give 98, so 99 needs a fifteenth.
  constexpr Case kCases[] = {
      {{23, 59, 58}, 1, 5, 5},
      {{23, 59, 59}, 2, 3, 2},
      {{12, 0, 0}, 1, 0, 0},
      {{12, 0, 0}, 1, -3, 0},
      {{0, 0, 0}, 7, 99, 15},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.seconds);
    FakeClock clock(c.start, {}, c.step);
    ScopedClock use(clock);
    WaitSeconds(c.seconds);
    EXPECT_EQ(clock.Pauses(), c.pauses);
  }
}

TEST(DosPatternTest, MatchesNameAndExtensionWithoutCase) {
  struct Case { std::string_view pattern, name; bool matches; };
  // A "?" must take one character, so "F?NT" does not match "fnt", and an extension must match to
  // its end, so "SFP" does not match "sfpx".
  constexpr Case kCases[] = {
      {"*.SFP", "font1.sfp", true},  {"*.SFP", "font1.sfpx", false},
      {"*.*", "README", true},       {"*", "README", true},
      {"*", "custom.frm", false},    {"F?NT.*", "font.x", true},
      {"F?NT.*", "fnt.x", false},    {"custom.frm", "CUSTOM.FRM", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + std::string(c.name));
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches);
  }
}

class CopyFilesTest : public testing::PrinterTest {
 protected:
  void Make(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
};

TEST_F(CopyFilesTest, SendsMatchingFilesUnchangedInNameOrder) {
  // At 200,000 bytes the file needs four pieces of 64 KB, and the pattern runs through all byte
  // values.
  std::string big(200'000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  // CR LF, a zero byte and 0x1A are bytes a text-mode copy could change or stop at.
  Make("b.sfp", std::string("\x1B*c1D\r\n\0\x1A", 9));
  Make("A.SFP", big);
  Make("c.Sfp", "third");
  Make("note.txt", "not a font");
  // The directory's name matches the pattern, but only ordinary files may be sent.
  std::filesystem::create_directory(dir_ / "d.sfp");
  EXPECT_EQ(CopyFilesToPrinter("C:\\*.SFP"), PrintStatus::kOk);
  EXPECT_EQ(Printed(), big + std::string("\x1B*c1D\r\n\0\x1A", 9) + "third");
}

TEST_F(CopyFilesTest, NoMatchAndNoMemorySendNothing) {
  Make("font.sfp", "x");
  EXPECT_EQ(CopyFilesToPrinter("C:\\*.FRM"), PrintStatus::kOk);
  EXPECT_EQ(CopyFilesToPrinter("C:\\NODIR\\*.*"), PrintStatus::kOk);
  // The file does match this time, so the empty output comes from the missing buffer alone.
  FailAllocations(1);
  EXPECT_EQ(CopyFilesToPrinter("C:\\*.SFP"), PrintStatus::kOk);
  EXPECT_EQ(Printed(), "");
}

TEST_F(CopyFilesTest, ScreenIsShownBeforeTheFilesAreSoughtAndEachWrite) {
  Make("a.sfp", "font");
  WatchingConsole shown([&] { return Printed(); });
  EXPECT_EQ(CopyFilesToPrinter("C:\\*.SFP"), PrintStatus::kOk);
  // One small file gives two showings, before the search and before its write, and at both nothing
  // has been printed yet.
  EXPECT_EQ(shown.Seen(), (std::vector<std::string>{"", ""}));
}

TEST_F(CopyFilesTest, UnreadableFileStopsTheCopy) {
  // Taking away the permissions does not stop root, so the read would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  Make("1.sfp", "first");
  Make("2.sfp", "locked");
  Make("3.sfp", "never");
  ::chmod((dir_ / "2.sfp").c_str(), 0);
  EXPECT_EQ(CopyFilesToPrinter("*.sfp"), PrintStatus::kReadError);
  EXPECT_EQ(Printed(), "first");
  // The job has to end before TakeOutcome has anything to report.
  ThePrinterStream().ReopenOnPrn();
  EXPECT_EQ(ThePrinterStream().TakeOutcome()->problem, "cannot read 2.sfp: no permission");
}

TEST_F(CopyFilesTest, TheFileThePrinterWritesIntoIsLeftOut) {
  Make("A.FNT", std::string(10'000, 'a'));
  // The output file now exists and matches "*.fnt" itself; sent as well, it would add its own
  // contents to the job.
  ASSERT_EQ(ThePrinterStream().ReopenOnDevice("C:\\ZZZ.FNT"), PrintStatus::kOk);
  EXPECT_EQ(CopyFilesToPrinter("*.fnt"), PrintStatus::kOk);
  EXPECT_EQ(ThePrinterStream().ReopenOnPrn(), PrintStatus::kOk);
  EXPECT_EQ(ReadAll(dir_ / "ZZZ.FNT"), std::string(10'000, 'a'));
}

TEST_F(CopyFilesTest, FailedWriteStopsTheCopy) {
  ThePrinterStream().CapturePrnInto(nullptr);  // PRN is the full disk below
  ::setenv("ZEB_PRN", "/dev/full", 1);
  Make("1.sfp", std::string(100'000, 'x'));
  Make("2.sfp", "y");
  EXPECT_EQ(CopyFilesToPrinter("*.sfp"), PrintStatus::kWriteError);
  ::unsetenv("ZEB_PRN");
}

}  // namespace
}  // namespace zeb
