/*
 * Runs the printer stream against real files, FIFOs and shell commands. The fixture gives each of
 * its tests a new temporary directory, which is both the current directory and drive C, so that
 * default files and DOS names land there. A test chooses PRN's destination through ZEB_PRN or
 * points the stream at a device, writes, and ends the job with ReopenOnPrn; it then compares the
 * returned status, the outcome and the bytes on disk. Environment and current directory belong to
 * the whole process, so these tests cannot run on parallel threads of one process.
 */
#include "platform/dos/printer_stream.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zeb {
namespace {

namespace fs = std::filesystem;

// A file that is missing reads as an empty string, so tests that care about the difference ask
// fs::exists as well.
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
    // mkdtemp replaces the X characters in place, so pattern holds the real name only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // PRN.OUT and zebprint.log are made relative to the current directory, so without this step
    // they would land wherever the tests were started.
    fs::current_path(dir_);
    ::setenv("ZEB_DRIVE_C", dir_.c_str(), 1);
    ::unsetenv("ZEB_PRN");
  }
  void TearDown() override {
    // stream_ outlives TearDown, so a job left open by a failed test is ended here, while its
    // directory and variables still exist.
    stream_.ReopenOnPrn();
    ::unsetenv("ZEB_PRN");
    ::unsetenv("ZEB_DRIVE_C");
    // Leaves the directory before it is removed; the next test's SetUp asks for the current path,
    // which must exist.
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // One whole job: the write opens PRN, and going back to PRN closes it, so the file can be read
  // straight afterwards.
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

// Each job starts a command of its own, hence the ">>". No waiting is needed before reading the
// file, because ending the job waits for the command.
TEST_F(PrinterStreamTest, PrnPipesIntoAPrintCommand) {
  ::setenv("ZEB_PRN", "|cat >> piped.out", 1);
  PrintJob(kBinary);
  PrintJob("again");
  EXPECT_EQ(ReadAll(dir_ / "piped.out"), kBinary + "again");
}

TEST_F(PrinterStreamTest, CommandThatStopsReadingFailsTheJobNotTheProgram) {
  ::setenv("ZEB_PRN", "|true", 1);
  // 64 blocks of 64 KiB make 4 MiB, far more than a pipe holds by default, so the writes cannot
  // all vanish into its buffer. The command exits with 0, so only the broken pipe can fail the
  // job, either in a write or at its end.
  const std::string block(64 * 1024, 'x');
  PrintStatus worst = PrintStatus::kOk;
  for (int i = 0; i < 64 && worst == PrintStatus::kOk; ++i) worst = stream_.Write(block);
  if (worst == PrintStatus::kOk) worst = stream_.ReopenOnPrn();
  EXPECT_EQ(worst, PrintStatus::kWriteError);
}

TEST_F(PrinterStreamTest, FailingCommandIsReportedWhenTheJobEnds) {
  ::setenv("ZEB_PRN", "|cat > /dev/null; exit 3", 1);
  // Four bytes fit in the stdio buffer and the command does read them, so the write succeeds; exit
  // status 3 is known only once the job ends.
  EXPECT_EQ(stream_.Write("page"), PrintStatus::kOk);
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kWriteError);
}

TEST_F(PrinterStreamTest, DeviceFileIsTruncatedAndTakesTheWholeJob) {
  // The older text has 23 bytes and the new job 7, so any part left by a missing truncation would
  // show. The device is named in small letters to cover the case-blind lookup as well.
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
  // In a device name the bar is an ordinary character: the job ends up in a file of that very
  // name.
  ASSERT_EQ(stream_.ReopenOnDevice("|touch ran"), PrintStatus::kOk);
  EXPECT_EQ(stream_.Write("x"), PrintStatus::kOk);
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
  EXPECT_FALSE(fs::exists(dir_ / "ran"));
  EXPECT_EQ(ReadAll(dir_ / "|touch ran"), "x");
}

TEST_F(PrinterStreamTest, DeviceThatCannotBeOpenedLeavesTheStreamOnPrn) {
  // The failure leaves a job open that carries this problem, and the next write opens PRN inside
  // that same job.
  EXPECT_EQ(stream_.ReopenOnDevice("C:\\NO\\SUCH\\DIR.PRN"), PrintStatus::kCannotOpen);
  EXPECT_TRUE(stream_.OnPrn());
  EXPECT_EQ(stream_.Write("still printed"), PrintStatus::kOk);
  // The job keeps its problem, though its bytes reached PRN.
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kCannotOpen);
  EXPECT_EQ(ReadAll(dir_ / "PRN.OUT"), "still printed");
  const std::optional<PrintOutcome> outcome = stream_.TakeOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->problem, "cannot open C:\\NO\\SUCH\\DIR.PRN: no such directory");
  EXPECT_EQ(outcome->destination, "PRN.OUT");
  // Delivery tells where the bytes got to, not whether the job was free of problems, so it is true
  // beside a kCannotOpen status.
  EXPECT_TRUE(outcome->delivered);
  EXPECT_FALSE(stream_.TakeOutcome());
}

TEST_F(PrinterStreamTest, FinishedJobSaysWhereItWent) {
  PrintJob("x");
  EXPECT_EQ(stream_.TakeOutcome()->destination, "PRN.OUT");
  // Opening a device begins a job by itself, so the job below has an outcome though nothing is
  // written to it.
  ASSERT_EQ(stream_.ReopenOnDevice("C:\\OUT.PRN"), PrintStatus::kOk);
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
  const std::optional<PrintOutcome> outcome = stream_.TakeOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->destination, "C:\\OUT.PRN");
  EXPECT_TRUE(outcome->delivered);
  EXPECT_EQ(outcome->status, PrintStatus::kOk);
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);  // no job: nothing to say
  EXPECT_FALSE(stream_.TakeOutcome());
}

TEST_F(PrinterStreamTest, FailedJobsSayWhyInPlainWords) {
  // A FIFO that nobody reads: the open must fail at once instead of hanging the test.
  ASSERT_EQ(::mkfifo((dir_ / "LONELY.PRN").c_str(), 0600), 0);
  struct Case { const char* prn; const char* device; PrintStatus status; const char* problem; };
  // In the case with a device both destinations fail, first the FIFO and then /dev/full; the
  // message expected is that of the first.
  const Case kCases[] = {
      {"/dev/full", nullptr, PrintStatus::kWriteError, "cannot write to /dev/full: the disk is full"},
      {"|false", nullptr, PrintStatus::kWriteError,
       "print command failed with exit status 1: \"false\" (see zebprint.log)"},
      {"|no-such-print-command", nullptr, PrintStatus::kWriteError,
       "print command not found: \"no-such-print-command\" (see zebprint.log)"},
      {"/dev/full", "C:\\LONELY.PRN", PrintStatus::kCannotOpen,
       "cannot open C:\\LONELY.PRN: nothing reads from it"},
      {"missing/prn", nullptr, PrintStatus::kCannotOpen, "cannot open missing/prn: no such directory"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.problem);
    ::setenv("ZEB_PRN", c.prn, 1);
    if (c.device) stream_.ReopenOnDevice(c.device);
    // The result is not checked, since a failure may show here or only when the job ends,
    // depending on buffering and on how soon the command exits. The final message is the same
    // either way.
    stream_.Write(std::string(8192, 'x'));
    EXPECT_EQ(stream_.ReopenOnPrn(), c.status);
    const std::optional<PrintOutcome> outcome = stream_.TakeOutcome();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->problem, c.problem);
    EXPECT_FALSE(outcome->delivered);
  }
}

TEST_F(PrinterStreamTest, PrintCommandOutputGoesToTheLog) {
  ::setenv("ZEB_PRN", "|cat > /dev/null; echo queued as job 7; echo lp: busy >&2", 1);
  PrintJob("page");
  const std::string log = ReadAll(dir_ / "zebprint.log");
  EXPECT_NE(log.find("print command: cat > /dev/null"), std::string::npos) << log;
  // Both outputs of the command share one descriptor of the log, so the lines stand in the order
  // they were written.
  EXPECT_NE(log.find("queued as job 7\nlp: busy\n"), std::string::npos) << log;
}

TEST_F(PrinterStreamTest, ReaderThatGoesAwayFailsTheJobNotTheProgram) {
  const fs::path fifo = dir_ / "PIPE.PRN";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened without blocking, as there is no writer yet. It has to come before the device is
  // opened, which would otherwise fail for want of a reader.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(stream_.ReopenOnDevice("C:\\PIPE.PRN"), PrintStatus::kOk);
  EXPECT_EQ(stream_.Write("first"), PrintStatus::kOk);
  ::close(reader);
  PrintStatus status = PrintStatus::kOk;
  // 70000 bytes are more than stdio is likely to hold back, so the broken pipe is met during a
  // write. The loop stops at the first failure, and the job's end must still report it.
  for (int i = 0; i < 4 && status == PrintStatus::kOk; ++i) status = stream_.Write(std::string(70000, 'x'));
  EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kWriteError);
  EXPECT_EQ(stream_.TakeOutcome()->problem, "cannot write to C:\\PIPE.PRN: nothing reads from it any more");
}

TEST_F(PrinterStreamTest, SystemFilesAreRefusedBeforeAnythingIsOpened) {
  // The length is given because the 16th byte is a NUL, at which a plain literal would end. This
  // is the header of an SQLite file; under the name ANYNAME.BIN only the content can give the kind
  // away.
  const std::string keyed = std::string("SQLite format 3\0", 16) + "pages";
  struct Case { const char* name; std::string bytes; const char* kind; };
  const Case kCases[] = {
      {"REPORT01.RPT", "report", "a report image"},  {"report01.phr", "phrases", "a phrase table"},
      {"ZEBinit.dat", "init", "the initialization file"}, {"zebtitle.tpl", "tpl", "a page template"},
      {"ZEBCERT.DAT", "cert", "the certification text"}, {"SAMPLE.FNT", "font", "a soft font file"},
      {"custom.frm", "form", "a form file"},         {"merge.dat", "merge", "the merge data"},
      {"COMP.LST", "list", "the comparables list"},    {"ZEBCOMPS.DAT", "", "a keyed file"},
      {"ANYNAME.BIN", keyed, "a keyed file"},          {"rid2cid", "ids", "a data file"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir_ / c.name, std::ios::binary) << c.bytes;
    const std::string device = std::string("C:\\") + c.name;
    EXPECT_EQ(stream_.ReopenOnDevice(device), PrintStatus::kRefused);
    EXPECT_TRUE(stream_.OnPrn());
    // The file must keep its bytes: a check made after the open would find it already truncated.
    EXPECT_EQ(ReadAll(dir_ / c.name), c.bytes);
    EXPECT_EQ(stream_.ReopenOnPrn(), PrintStatus::kRefused);
    EXPECT_EQ(stream_.TakeOutcome()->problem, device + " is " + c.kind);
  }
  // The name a link points to counts, and ZEB_PRN is held to the same rule.
  fs::create_symlink(dir_ / "REPORT01.RPT", dir_ / "LINK.PRN");
  EXPECT_EQ(stream_.ReopenOnDevice("C:\\LINK.PRN"), PrintStatus::kRefused);
  stream_.ReopenOnPrn();
  ::setenv("ZEB_PRN", (dir_ / "ZEBCOMPS.DAT").c_str(), 1);
  // PRN is opened at the first write, so that is where its refusal comes back.
  EXPECT_EQ(stream_.Write("x"), PrintStatus::kRefused);
  EXPECT_EQ(ReadAll(dir_ / "ZEBCOMPS.DAT"), "");
}

TEST_F(PrinterStreamTest, KnowsTheFileItWritesInto) {
  // The other file exists, so the false answer below comes from comparing two files and not from a
  // missing one.
  std::ofstream(dir_ / "OTHER.PRN") << "x";
  ASSERT_EQ(stream_.ReopenOnDevice("C:\\ZZZ.PRN"), PrintStatus::kOk);
  EXPECT_TRUE(stream_.WritesInto((dir_ / "ZZZ.PRN").string()));
  EXPECT_FALSE(stream_.WritesInto((dir_ / "OTHER.PRN").string()));
  stream_.ReopenOnPrn();
  // The file is still there, but with the job ended no destination is open.
  EXPECT_FALSE(stream_.WritesInto((dir_ / "ZZZ.PRN").string()));
}

TEST_F(PrinterStreamTest, PrnThatCannotBeOpenedIsAStatus) {
  ::setenv("ZEB_PRN", (dir_ / "missing" / "prn").c_str(), 1);
  EXPECT_EQ(stream_.Write("lost"), PrintStatus::kCannotOpen);
}

// The pages of a PDF file, as its page tree counts them.
int PdfPages(const fs::path& pdf) {
  const std::string bytes = ReadAll(pdf);
  const size_t at = bytes.find("/Type /Pages");
  if (bytes.rfind("%PDF-", 0) != 0 || at == std::string::npos) return -1;
  const size_t count = bytes.find("/Count ", at);
  // Skips the 7 characters of "/Count ", so from "/Count 2" atoi reads 2.
  return count == std::string::npos ? -1 : std::atoi(bytes.c_str() + count + 7);
}

TEST_F(PrinterStreamTest, PdfDeviceMakesEachJobOnePdf) {
  const struct {
    const char* device;  // or PRN with ZEB_PRN naming the file
    const char* prn;
    const char* file;
  } cases[] = {
      {"C:\\ADDENDA.PDF", nullptr, "ADDENDA.PDF"},
      {"out.pdf", nullptr, "out.pdf"},
      {"PRN", "job.Pdf", "job.Pdf"},
  };
  for (const auto& c : cases) {
    if (c.prn) ::setenv("ZEB_PRN", (dir_ / c.prn).c_str(), 1);
    EXPECT_TRUE(PrintsToPdf(c.device)) << c.device;
    bool first = true;
    // The first job has two form feeds and makes two pages, the second makes one. A count of 1 at
    // the end therefore shows a replaced file; appended jobs would give another number.
    for (const char* job : {"one\fpage two\f", "again\f"}) {
      // Ending a job puts the stream back on PRN, so a device has to be named again for each job,
      // while PRN needs nothing.
      if (!IsPrnName(c.device)) {
        ASSERT_EQ(stream_.ReopenOnDevice(c.device), PrintStatus::kOk);
      }
      ASSERT_EQ(stream_.Write(std::string_view(job)), PrintStatus::kOk);
      if (first) {
        EXPECT_FALSE(fs::exists(dir_ / c.file)) << "nothing under the name before the job ends";
      }
      ASSERT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
      if (first) {
        EXPECT_EQ(PdfPages(dir_ / c.file), 2) << c.device;
      }
      first = false;
    }
    EXPECT_EQ(PdfPages(dir_ / c.file), 1) << c.device << ": the second job replaced the first";
    ::unsetenv("ZEB_PRN");
  }
  // The temporary names used while a job is being made must be gone, both after a first job and
  // after one that replaced a file.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
  }
  EXPECT_FALSE(PrintsToPdf("OUT.PRN"));
  ::setenv("ZEB_PRN", "|lp -d x.pdf", 1);
  EXPECT_FALSE(PrintsToPdf("PRN")) << "a print command is never the PDF printer";
}

// A job of setup codes only makes no page: the earlier PDF stays, and the
// outcome says nothing was printed. The paper the program gives is the
// pages' unless the job selects its own.
TEST_F(PrinterStreamTest, PdfDeviceKeepsTheEarlierFileForAJobWithoutAPageAndTakesTheGivenPaper) {
  const fs::path pdf = dir_ / "ADDENDA.PDF";
  ASSERT_EQ(stream_.ReopenOnDevice("ADDENDA.PDF"), PrintStatus::kOk);
  ASSERT_EQ(stream_.Write(std::string_view("one\ftwo\f")), PrintStatus::kOk);
  ASSERT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
  ASSERT_EQ(PdfPages(pdf), 2);
  EXPECT_FALSE(stream_.TakeOutcome()->nothing_printed);
  ASSERT_EQ(stream_.ReopenOnDevice("ADDENDA.PDF"), PrintStatus::kOk);
  // The literal is split after \x1B because E is a hexadecimal digit and would be taken into the
  // escape. The job holds only resets and a font pitch, with no character to print.
  ASSERT_EQ(stream_.Write(std::string_view("\x1B" "E\x1B(s0p16.67H\x1B" "E")), PrintStatus::kOk);
  ASSERT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
  EXPECT_EQ(PdfPages(pdf), 2) << "the earlier file stays";
  const auto outcome = stream_.TakeOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->status, PrintStatus::kOk);
  EXPECT_TRUE(outcome->nothing_printed);

  stream_.SetPaper(3);
  // Each job ends in a printed "A", so that it makes a page. Paper 3 is legal, 8.5 by 14 inches,
  // and 14 times 72 gives the 1008 points; the second job selects letter itself with code 2, and
  // 11 times 72 gives 792.
  for (const auto& [job, points] : {std::pair{"\x1B" "EA", "0 0 612 1008"}, std::pair{"\x1B&l2AA", "0 0 612 792"}}) {
    ASSERT_EQ(stream_.ReopenOnDevice("ADDENDA.PDF"), PrintStatus::kOk);
    ASSERT_EQ(stream_.Write(std::string_view(job)), PrintStatus::kOk);
    ASSERT_EQ(stream_.ReopenOnPrn(), PrintStatus::kOk);
    EXPECT_NE(ReadAll(pdf).find(std::string("/MediaBox [ ") + points + " ]"), std::string::npos) << job;
  }
  stream_.SetPaper(0);
}

TEST_F(PrinterStreamTest, PdfInADirectoryThatTakesNoFilesFailsAtOnce) {
  // The PDF is made only when the job ends, yet a directory that cannot take it must be reported
  // now, before the program prints into nothing.
  EXPECT_EQ(stream_.ReopenOnDevice("C:\\NO\\SUCH\\OUT.PDF"), PrintStatus::kCannotOpen);
  stream_.ReopenOnPrn();
  const auto outcome = stream_.TakeOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_NE(outcome->problem.find("OUT.PDF"), std::string::npos) << outcome->problem;
}

TEST(PrinterCaptureTest, HoldsEveryPrnJobAndLeavesFilesAlone) {
  ScopedPrinterCapture capture;
  ThePrinterStream().Write(kBinary);
  ThePrinterStream().ReopenOnPrn();
  // This job is left open on purpose: captured bytes are visible without ending it, as the memory
  // sink holds nothing back.
  ThePrinterStream().Write("open job");
  EXPECT_EQ(capture.Bytes(), kBinary + "open job");
}

TEST(PrnNameTest, TrimmedAndCaseBlind) {
  EXPECT_TRUE(IsPrnName("PRN"));
  EXPECT_TRUE(IsPrnName(" prn  "));
  // A longer name that only begins with PRN is a file, not the printer.
  EXPECT_FALSE(IsPrnName("PRN.OUT"));
  EXPECT_FALSE(IsPrnName(""));
}

}  // namespace
}  // namespace zeb
