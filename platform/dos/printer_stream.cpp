// The printer stream and the three kinds of destination behind it: a file,
// a pipe into a print command, and the in-memory PRN of tests.
#include "platform/dos/printer_stream.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/console/console.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/pdf_sink.h"
#include "platform/dos/printer_sink.h"
#include "platform/dos/system_files.h"

namespace zeb {

namespace {

// The name is kept in capitals because IsPrnName raises each character of its input before
// comparing with it.
constexpr std::string_view kPrn = "PRN";
constexpr char kDefaultPrnFile[] = "PRN.OUT";
constexpr char kCommandLog[] = "zebprint.log";

// A reader that went away (a print command that ended early, a FIFO) must
// cost the job, not the program: SIGPIPE is ignored while the stream is
// written, so the write fails with EPIPE instead.
class IgnoreSigpipe {
 public:
  IgnoreSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoreSigpipe() { sigaction(SIGPIPE, &saved_, nullptr); }
  // The SIGPIPE setting belongs to the whole process, so each guard puts back the setting it
  // found. A copy would restore the same saved state a second time, perhaps after someone else had
  // changed it.
  IgnoreSigpipe(const IgnoreSigpipe&) = delete;
  IgnoreSigpipe& operator=(const IgnoreSigpipe&) = delete;

 private:
  struct sigaction saved_ {};
};

// Words an errno value as the end of a sentence, after "cannot open X: " or the like. An error not
// listed takes the system's own text with its first letter lowered, so "Input/output error" reads
// "input/output error".
std::string Reason(int error) {
  switch (error) {
    case ENOSPC: return "the disk is full";
    case EPIPE: return "nothing reads from it any more";
    case ENXIO: return "nothing reads from it";
    case EACCES:
    case EPERM: return "no permission";
    case ENOENT: return "no such directory";
    case EISDIR: return "it is a directory";
    case EROFS: return "the disk is read-only";
  }
  std::string text = std::strerror(error);
  if (!text.empty()) text[0] = char(std::tolower(uint8_t(text[0])));
  return text;
}

// Owns the FILE. A null file_ marks it as closed, so the Close in the destructor after an explicit
// one only repeats the result and does not close twice. failed_ never goes back to false, which
// lets Close report a write that failed long before.
class FileSink : public PrinterSink {
 public:
  FileSink(FILE* file, std::string_view shown) : file_(file), shown_(shown) {}
  ~FileSink() override { Close(); }
  bool Write(std::span<const uint8_t> bytes) override {
    // A short count is a failure. Success means only that stdio took the bytes: they may still sit
    // in its buffer, so a full disk can first show in Flush or Close.
    return Track(file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size());
  }
  bool Flush() override { return Track(file_ && std::fflush(file_) == 0); }
  bool Close() override {
    if (!file_) return !failed_;
    Track(std::fclose(file_) == 0);
    file_ = nullptr;
    return !failed_;
  }
  int Fd() const override { return file_ ? fileno(file_) : -1; }

 protected:
  // A failure anywhere in the job fails the job, whatever the close says.
  bool Track(bool ok) {
    // errno is read here, so no other call may come between the failing one and Track. The first
    // failure gives the text, since later ones often only follow from it.
    if (!ok && !failed_) problem_ = WriteProblem(errno);
    failed_ = failed_ || !ok;
    return ok;
  }
  virtual std::string WriteProblem(int error) const {
    return "cannot write to " + shown_ + ": " + Reason(error);
  }

  FILE* file_;
  std::string shown_;
  bool failed_ = false;
};

// A print command run by the shell, the job on its standard input and its
// own output appended to the log, away from the screen.
class PipeSink final : public FileSink {
 public:
  PipeSink(FILE* pipe, pid_t pid, std::string_view command)
      : FileSink(pipe, command), pid_(pid) {}
  // By the time the base destructor runs, a virtual call reaches FileSink::Close, which does not
  // wait for the process. Closing here makes sure the command is waited for.
  ~PipeSink() override { Close(); }
  // Waits for the print command; a command that failed fails the job.
  bool Close() override {
    if (!file_) return !failed_;
    // Flushed apart from the close so that a broken pipe is recorded with its own errno.
    Track(std::fflush(file_) == 0);
    // Closing the write end is what gives the command its end of input. It must come before the
    // wait, or a command that reads to the end would wait for this program while this program
    // waits for it.
    std::fclose(file_);
    file_ = nullptr;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit status 0 does not clear an earlier failure: a command that ends well without reading
    // the whole job still fails it, with the text from WriteProblem.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return !failed_;
    // How the command ended says more than the broken pipe it left. It
    // comes first: a long command is what a full message line cuts off.
    failed_ = true;
    problem_ = "print command " + EndText(status) + ": \"" + shown_ + "\" (see " + kCommandLog + ")";
    return false;
  }
  int Fd() const override { return -1; }

 private:
  // The signal is tested first because an exit status has a meaning only when the process exited
  // by itself. 127 and 126 are the shell's own codes for a command it cannot find or cannot
  // execute.
  static std::string EndText(int status) {
    if (WIFSIGNALED(status)) return "stopped by signal " + std::to_string(WTERMSIG(status));
    const int code = WEXITSTATUS(status);
    if (code == 127) return "not found";
    if (code == 126) return "cannot be run";
    return "failed with exit status " + std::to_string(code);
  }
  std::string WriteProblem(int error) const override {
    if (error == EPIPE) return "print command stopped reading the job: \"" + shown_ + "\"";
    return FileSink::WriteProblem(error);
  }

  pid_t pid_;
};

// Borrows the string and appends to it, so successive jobs add up there. The string must outlive
// the sink.
class MemorySink final : public PrinterSink {
 public:
  explicit MemorySink(std::string& bytes) : bytes_(bytes) {}
  bool Write(std::span<const uint8_t> bytes) override {
    bytes_.append(bytes.begin(), bytes.end());
    return true;
  }
  bool Flush() override { return true; }
  bool Close() override { return true; }

 private:
  std::string& bytes_;
};

// The log the print commands write to, with a line naming the command
// before its own output; /dev/null when the log cannot be written.
int OpenCommandLog(const std::string& command) {
  // With O_APPEND each write lands at the end of the log, whether it comes from this program or
  // from a command still running. The result can be -1 when /dev/null fails too, so the caller
  // tests it.
  int fd = ::open(kCommandLog, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  char when[32] = "";
  const time_t now = ::time(nullptr);
  struct tm local {};
  if (::localtime_r(&now, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  const std::string header = std::string(when) + " print command: " + command + "\n";
  (void)!::write(fd, header.data(), header.size());
  return fd;
}

// Starts `command` under the shell; null with `problem` set when it cannot be.
std::unique_ptr<PrinterSink> StartPrintCommand(const std::string& command, std::string& problem) {
  int pipe_fds[2];
  // Close-on-exec matters most for the write end: a command that inherited it would hold its own
  // input open and never see the end of the job. The copies made by dup2 for descriptors 0 to 2 do
  // not carry the flag.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    problem = "cannot start the print command \"" + command + "\": " + Reason(errno);
    return nullptr;
  }
  const int log = OpenCommandLog(command);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  if (log >= 0) {
    posix_spawn_file_actions_adddup2(&actions, log, 1);
    posix_spawn_file_actions_adddup2(&actions, log, 2);
  }
  // The command gets the default SIGPIPE, whatever this program ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // Without this flag the signal set given above is ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  char shell[] = "/bin/sh", dash_c[] = "-c";
  std::string text = command;
  // The command is a single argument after -c, so quotes, redirections and further pipes in it are
  // the shell's to interpret. argv wants writable strings, hence the local copies.
  char* argv[] = {shell, dash_c, text.data(), nullptr};
  pid_t pid = -1;
  // Returns the error number instead of setting errno. A misspelt command is no error here: the
  // shell starts, exits with 127, and PipeSink::Close reports it.
  const int spawned = posix_spawn(&pid, shell, &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  // This process gives up its read end next. If it kept one, a write after the command had ended
  // would fill the pipe and block instead of failing with EPIPE.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (log >= 0) ::close(log);
  FILE* pipe = spawned == 0 ? ::fdopen(pipe_fds[1], "wb") : nullptr;
  if (!pipe) {
    problem = "cannot start the print command \"" + command + "\": " + Reason(spawned ? spawned : errno);
    ::close(pipe_fds[1]);
    // Only fdopen failed, so the shell is running. With the write end closed it gets an end of
    // input, and the wait collects it so that no zombie stays.
    if (spawned == 0) {
      int status;
      ::waitpid(pid, &status, 0);
    }
    return nullptr;
  }
  return std::make_unique<PipeSink>(pipe, pid, command);
}

// Opens a destination file for writing without blocking on a FIFO that
// nothing reads; null with `problem` set when it cannot be opened.
std::unique_ptr<PrinterSink> OpenFile(const std::string& host_path, std::string_view shown,
                                      bool append, std::string& problem) {
  // Opening a FIFO for writing with O_NONBLOCK fails with ENXIO when it has no reader, which
  // Reason words as "nothing reads from it".
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const int fd = host_path.empty() ? -1 : ::open(host_path.c_str(), flags, 0666);
  // Saved before another call can change errno. An empty path is not opened at all and counts as
  // ENOENT.
  const int error = host_path.empty() ? ENOENT : errno;
  FILE* file = nullptr;
  // Back to blocking mode once open: a slow reader should make a write wait, not fail with EAGAIN.
  if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
    file = ::fdopen(fd, append ? "ab" : "wb");
  if (!file) {
    problem = "cannot open " + std::string(shown) + ": " + Reason(fd >= 0 ? errno : error);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  return std::make_unique<FileSink>(file, shown);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool PrintsToPdf(std::string_view device) {
  // A device name is trimmed and judged by its ending, but PRN stands for whatever ZEB_PRN holds.
  // The test for '|' comes before the ending, so "|lp -d x.pdf" stays a command.
  if (!IsPrnName(device)) return IsPdfName(TrimBlanks(device));
  const char* configured = std::getenv("ZEB_PRN");
  return configured && *configured != '|' && IsPdfName(configured);
}

bool IsPrnName(std::string_view device) {
  device = TrimBlanks(device);
  // Equal lengths keep the index into kPrn in range below: " prn  " trims to three characters and
  // is compared, "PRN.OUT" has seven and is turned away.
  if (device.size() != kPrn.size()) return false;
  for (size_t i = 0; i < device.size(); ++i)
    if (std::toupper(uint8_t(device[i])) != kPrn[i]) return false;
  return true;
}

PrinterStream::PrinterStream() = default;
PrinterStream::~PrinterStream() { EndJob(); }

void PrinterStream::StartJob() {
  job_ = PrintOutcome{};
  in_job_ = true;
  prn_failed_ = false;
}

// Keeps only the job's first problem but returns the status of this call. After a device that
// could not be opened, a failed write to PRN returns kWriteError while the job keeps kCannotOpen.
PrintStatus PrinterStream::Fail(PrintStatus status, std::string problem) {
  if (job_.status == PrintStatus::kOk) {
    job_.status = status;
    job_.problem = std::move(problem);
  }
  return status;
}

// The problem is kept in job_, which StartJob clears, so it counts only for a job that has already
// begun.
void PrinterStream::NoteProblem(PrintStatus status, std::string problem) {
  Fail(status, std::move(problem));
}

PrintStatus PrinterStream::OpenFileSink(const std::string& host_path, std::string_view shown,
                                        bool append) {
  // Must come before any open, since opening a device truncates the file. The kind is asked of the
  // host path, while the ending of the shown name chooses between PDF and plain file.
  if (const std::string_view kind = SystemFileKind(host_path); !kind.empty())
    return Fail(PrintStatus::kRefused,
                std::string(shown) + " is " + std::string(kind));
  std::string problem;
  sink_ = IsPdfName(shown) ? OpenPdfSink(host_path, shown, page_lines_, paper_code_, problem)
                           : OpenFile(host_path, shown, append, problem);
  if (!sink_) return Fail(PrintStatus::kCannotOpen, std::move(problem));
  return PrintStatus::kOk;
}

PrintStatus PrinterStream::ReopenOnDevice(std::string_view dos_name) {
  ShowPendingOutput();
  const PrintStatus ended = EndJob();
  // The stream is put on PRN before the open is tried, so a failure can return at once. The job
  // begun here then stays open with its problem, and OpenPrn carries it on at the next write.
  on_prn_ = true;
  device_ = kPrn;
  StartJob();
  // fopen "wt" on DOS: created or truncated; no translation is wanted here.
  const PrintStatus opened = OpenFileSink(HostPath(dos_name), dos_name, false);
  if (opened != PrintStatus::kOk) return opened;
  on_prn_ = false;
  device_ = dos_name;
  job_.destination = dos_name;
  job_.delivered = true;
  return ended;
}

PrintStatus PrinterStream::ReopenOnPrn() {
  ShowPendingOutput();
  const PrintStatus ended = EndJob();
  on_prn_ = true;
  device_ = kPrn;
  return ended;
}

// Empties ended_, so an outcome is handed out once. When two jobs end between calls, the later one
// replaces the earlier.
std::optional<PrintOutcome> PrinterStream::TakeOutcome() { return std::exchange(ended_, {}); }

bool PrinterStream::WritesInto(const std::string& host_path) const {
  const int fd = sink_ ? sink_->Fd() : -1;
  struct stat open_file, named;
  // Device and inode numbers identify the file, so a link or another spelling of the path matches
  // too. The order matters: the two structures are filled only when both stat calls succeed.
  return fd >= 0 && ::fstat(fd, &open_file) == 0 && ::stat(host_path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

PrintStatus PrinterStream::Write(std::string_view bytes) {
  return Write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

PrintStatus PrinterStream::Write(std::span<const uint8_t> bytes) {
  ShowPendingOutput();
  if (!sink_) {
    // A failed open is not repeated for every further write of the job; each returns the job's
    // first status until EndJob clears the flag.
    if (prn_failed_) return job_.status;
    if (const PrintStatus s = OpenPrn(); s != PrintStatus::kOk) return s;
  }
  IgnoreSigpipe guard;
  if (sink_->Write(bytes)) return PrintStatus::kOk;
  // The sink stays open, so later writes still go to it and EndJob closes it.
  job_.delivered = false;
  Fail(PrintStatus::kWriteError, sink_->problem());
  return PrintStatus::kWriteError;
}

PrintStatus PrinterStream::Flush() {
  if (!sink_) return PrintStatus::kOk;
  IgnoreSigpipe guard;
  if (sink_->Flush()) return PrintStatus::kOk;
  job_.delivered = false;
  Fail(PrintStatus::kWriteError, sink_->problem());
  return PrintStatus::kWriteError;
}

PrintStatus PrinterStream::OpenPrn() {
  // A job may be open already, left by a device that could not be opened; starting a new one would
  // lose its problem.
  if (!in_job_) StartJob();
  PrintStatus opened = PrintStatus::kOk;
  std::string shown;
  if (capture_) {
    sink_ = std::make_unique<MemorySink>(*capture_);
    shown = kPrn;
  } else {
    const char* configured = std::getenv("ZEB_PRN");
    // Unset and empty both mean the default file. A value such as "|lp -o raw" loses its bar and
    // runs "lp -o raw"; any other is used as a host path as it stands, without HostPath.
    const std::string_view target = configured && *configured ? configured : "";
    if (target.empty()) {
      shown = kDefaultPrnFile;
      opened = OpenFileSink(HostPath(kDefaultPrnFile), shown, true);
    } else if (target.front() == '|') {
      shown = target.substr(1);
      std::string problem;
      sink_ = StartPrintCommand(shown, problem);
      if (!sink_) opened = Fail(PrintStatus::kCannotOpen, std::move(problem));
      job_.to_command = true;
    } else {
      shown = target;
      opened = OpenFileSink(shown, shown, true);
    }
  }
  job_.destination = shown;
  job_.delivered = opened == PrintStatus::kOk;
  prn_failed_ = opened != PrintStatus::kOk;
  return opened;
}

PrintStatus PrinterStream::EndJob() {
  if (sink_) {
    // Close may still write buffered bytes, so it needs the guard as much as Write does.
    IgnoreSigpipe guard;
    const bool failed_before = !job_.delivered;
    if (!sink_->Close()) {
      job_.delivered = false;
      // The sink's last word on its own failure is its best.
      if (failed_before && job_.status == PrintStatus::kWriteError) job_.problem = sink_->problem();
      Fail(PrintStatus::kWriteError, sink_->problem());
    }
    // Asked between Close and reset, as the answer holds only after the one and the sink is gone
    // after the other.
    job_.nothing_printed = sink_->PrintedNothing();
    sink_.reset();
  }
  if (!in_job_) return PrintStatus::kOk;
  in_job_ = false;
  prn_failed_ = false;
  ended_ = job_;
  return job_.status;
}

PrinterStream& ThePrinterStream() {
  static PrinterStream stream;
  return stream;
}

ScopedPrinterCapture::ScopedPrinterCapture() {
  // Ends the job in progress at its real destination first. The capture is looked at only when PRN
  // is opened, so setting it afterwards is in time for the next write.
  ThePrinterStream().ReopenOnPrn();
  ThePrinterStream().CapturePrnInto(&bytes_);
}

ScopedPrinterCapture::~ScopedPrinterCapture() {
  // The open job's sink refers to bytes_, so it has to be closed before that string is destroyed.
  ThePrinterStream().ReopenOnPrn();
  ThePrinterStream().CapturePrnInto(nullptr);
}

}  // namespace zeb
