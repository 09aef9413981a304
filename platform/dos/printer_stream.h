// The printer stream that all printing goes through, the DOS standard
// printer. It points either at PRN or at a file that a printer setup names,
// and passes every byte through unchanged (PCL is binary).
//
// PRN is the destination in the environment variable ZEB_PRN: a file, or
// "|command" for a pipe into a print command such as "lp -o raw". Unset, it
// is the file PRN.OUT of the current directory. PRN is opened at the first
// write of a job and each job is appended; ending the job closes it, so a
// print command gets the job whole. Only ZEB_PRN can name a command; its
// own output and errors go to zebprint.log in the current directory.
//
// A destination whose name ends in ".pdf" is the PDF printer (pdf_sink.h).
//
// Neither a device nor the ZEB_PRN file may be one of the system's own
// files (system_files.h): such a destination is refused before it is opened.
// Each job remembers its first problem in plain words and where its bytes
// went, for the message the program shows when the job ends.
//
// Opening, writing and ending a job may block (a slow device, a print
// command), so each shows the console's pending output first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zeb {

enum class PrintStatus {
  kOk = 0,
  kCannotOpen,  // the destination could not be opened (or the command started)
  kWriteError,  // a write, flush or close failed (disk full, broken pipe...)
  kReadError,   // a file being copied to the printer could not be read
  kRefused,     // the destination is one of the system's files
};

// How the last job that ended went.
struct PrintOutcome {
  PrintStatus status = PrintStatus::kOk;  // its first problem
  std::string problem;                    // that problem in plain words
  std::string destination;                // where its bytes went: "PRN.OUT", "C:\OUT.PRN"...
  bool to_command = false;                // the destination is a print command
  bool delivered = false;                 // it was opened and nothing failed on the way
  bool nothing_printed = false;           // a PDF printer's job made no page, so wrote no file
};

// Whether `device`, blanks around it ignored, is "PRN" in any case.
bool IsPrnName(std::string_view device);

// Whether jobs to `device` (a setup's device name; PRN as ZEB_PRN names it)
// become PDF files: a file name ending in ".pdf", in any case. Such a
// printer starts every job with the fonts and forms of the current
// directory in its memory (*.fnt, then *.frm), and each job replaces the file.
bool PrintsToPdf(std::string_view device);

class PrinterSink;

class PrinterStream {
 public:
  PrinterStream();
  ~PrinterStream();  // ends the job
  PrinterStream(const PrinterStream&) = delete;
  PrinterStream& operator=(const PrinterStream&) = delete;

  // Ends the current job and points the stream at the file `dos_name`
  // (a DOS name: case-blind, `\` and drive prefixes as in dos_names.h),
  // created or truncated. Never runs a command, whatever the name. On
  // kCannotOpen or kRefused the stream is on PRN, so the job's writes go
  // there, and the job keeps that problem. A closing failure of the job
  // before counts too (kWriteError), though the file is then open.
  PrintStatus ReopenOnDevice(std::string_view dos_name);

  // Ends the current job and points the stream at PRN again, opened at the
  // next write. Returns the job's first problem, kOk when it had none.
  PrintStatus ReopenOnPrn();

  // The outcome of the last job that ended since the last call; none when
  // no job ended meanwhile.
  std::optional<PrintOutcome> TakeOutcome();

  // Records a problem of the current job that lies outside the stream (a
  // file being copied to it could not be read); the first one counts.
  void NoteProblem(PrintStatus status, std::string problem);

  // Whether the open destination is the file at `host_path` (the same file,
  // whatever its name), so a copy to the printer can leave it out.
  bool WritesInto(const std::string& host_path) const;

  // Sends the bytes as they are; opens PRN first when the stream is on PRN
  // and no job is open. A failed write leaves the stream where it points.
  PrintStatus Write(std::string_view bytes);
  PrintStatus Write(std::span<const uint8_t> bytes);
  PrintStatus Flush();

  bool OnPrn() const { return on_prn_; }
  // The file the stream points at, as it was named; "PRN" when on PRN.
  const std::string& Device() const { return device_; }

  // The lines of a page of the printer setup in use: the PDF printer's
  // page length for plain text jobs opened from now on (0: the LaserJet's).
  void SetPageLines(int lines) { page_lines_ = lines; }
  // The paper the program composed its pages for (an Esc&l#A code; 0:
  // letter): the PDF printer's paper for jobs opened from now on, unless a
  // job selects its own.
  void SetPaper(int code) { paper_code_ = code; }

  // Test hook: while set (not null), PRN is this string, each job appended.
  void CapturePrnInto(std::string* capture) { capture_ = capture; }

 private:
  PrintStatus OpenPrn();
  PrintStatus OpenFileSink(const std::string& host_path, std::string_view shown, bool append);
  void StartJob();
  PrintStatus EndJob();
  PrintStatus Fail(PrintStatus status, std::string problem);

  std::unique_ptr<PrinterSink> sink_;  // null: nothing open
  bool on_prn_ = true;
  std::string device_ = "PRN";
  std::string* capture_ = nullptr;
  int page_lines_ = 0;
  int paper_code_ = 0;
  bool in_job_ = false;
  bool prn_failed_ = false;  // PRN could not be opened in this job: not tried again
  PrintOutcome job_;
  std::optional<PrintOutcome> ended_;
};

// The program's one printer stream.
PrinterStream& ThePrinterStream();

// While one lives, PRN of ThePrinterStream() is in memory: Bytes() holds
// every byte printed to PRN since, whole jobs and the one still open. The
// stream is put back on PRN at both ends.
class ScopedPrinterCapture {
 public:
  ScopedPrinterCapture();
  ~ScopedPrinterCapture();
  ScopedPrinterCapture(const ScopedPrinterCapture&) = delete;
  ScopedPrinterCapture& operator=(const ScopedPrinterCapture&) = delete;

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace zeb
