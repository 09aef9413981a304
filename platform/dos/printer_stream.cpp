// The printer stream and the three kinds of destination behind it: a file,
// a pipe into a print command, and the in-memory PRN of tests.
#include "platform/dos/printer_stream.h"

#include <signal.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/console/console.h"
#include "platform/dos/dos_names.h"

namespace zeb {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  virtual bool Flush() = 0;
  // Releases the destination; false when what was written may be lost.
  virtual bool Close() = 0;
};

namespace {

constexpr std::string_view kPrn = "PRN";
constexpr char kDefaultPrnFile[] = "PRN.OUT";

// A print command that ended early must cost the job, not the program:
// SIGPIPE is ignored while the pipe is written, so the write fails instead.
class IgnoreSigpipe {
 public:
  IgnoreSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoreSigpipe() { sigaction(SIGPIPE, &saved_, nullptr); }
  IgnoreSigpipe(const IgnoreSigpipe&) = delete;
  IgnoreSigpipe& operator=(const IgnoreSigpipe&) = delete;

 private:
  struct sigaction saved_ {};
};

class FileSink : public PrinterSink {
 public:
  explicit FileSink(FILE* file) : file_(file) {}
  ~FileSink() override { Close(); }
  bool Write(std::span<const uint8_t> bytes) override {
    return Track(file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size());
  }
  bool Flush() override { return Track(file_ && std::fflush(file_) == 0); }
  bool Close() override {
    if (!file_) return !failed_;
    Track(std::fclose(file_) == 0);
    file_ = nullptr;
    return !failed_;
  }

 protected:
  // A failure anywhere in the job fails the job, whatever the close says.
  bool Track(bool ok) {
    failed_ = failed_ || !ok;
    return ok;
  }

  FILE* file_;
  bool failed_ = false;
};

class PipeSink final : public FileSink {
 public:
  explicit PipeSink(FILE* pipe) : FileSink(pipe) {}
  ~PipeSink() override { Close(); }
  bool Write(std::span<const uint8_t> bytes) override {
    IgnoreSigpipe guard;
    return FileSink::Write(bytes);
  }
  bool Flush() override {
    IgnoreSigpipe guard;
    return FileSink::Flush();
  }
  // Waits for the print command; a command that failed fails the job.
  bool Close() override {
    if (!file_) return !failed_;
    IgnoreSigpipe guard;
    Track(std::fflush(file_) == 0);  // pclose would not say that this failed
    Track(pclose(file_) == 0);
    file_ = nullptr;
    return !failed_;
  }
};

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

std::unique_ptr<PrinterSink> OpenFile(const std::string& host_path, const char* mode) {
  FILE* file = std::fopen(host_path.c_str(), mode);
  if (!file) return nullptr;
  return std::make_unique<FileSink>(file);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsPrnName(std::string_view device) {
  device = TrimBlanks(device);
  if (device.size() != kPrn.size()) return false;
  for (size_t i = 0; i < device.size(); ++i)
    if (std::toupper(uint8_t(device[i])) != kPrn[i]) return false;
  return true;
}

PrinterStream::PrinterStream() = default;
PrinterStream::~PrinterStream() { EndJob(); }

PrintStatus PrinterStream::ReopenOnDevice(std::string_view dos_name) {
  ShowPendingOutput();
  const PrintStatus ended = EndJob();
  on_prn_ = true;
  device_ = kPrn;
  // fopen "wt" on DOS: created or truncated; no translation is wanted here.
  sink_ = OpenFile(HostPath(dos_name), "wb");
  if (!sink_) return PrintStatus::kCannotOpen;
  on_prn_ = false;
  device_ = dos_name;
  return ended;
}

PrintStatus PrinterStream::ReopenOnPrn() {
  ShowPendingOutput();
  const PrintStatus ended = EndJob();
  on_prn_ = true;
  device_ = kPrn;
  return ended;
}

PrintStatus PrinterStream::Write(std::string_view bytes) {
  return Write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

PrintStatus PrinterStream::Write(std::span<const uint8_t> bytes) {
  ShowPendingOutput();
  if (!sink_) {
    if (const PrintStatus s = OpenPrn(); s != PrintStatus::kOk) return s;
  }
  return sink_->Write(bytes) ? PrintStatus::kOk : PrintStatus::kWriteError;
}

PrintStatus PrinterStream::Flush() {
  if (!sink_) return PrintStatus::kOk;
  return sink_->Flush() ? PrintStatus::kOk : PrintStatus::kWriteError;
}

PrintStatus PrinterStream::OpenPrn() {
  if (capture_) {
    sink_ = std::make_unique<MemorySink>(*capture_);
    return PrintStatus::kOk;
  }
  const char* configured = std::getenv("ZEB_PRN");
  const std::string_view target = configured && *configured ? configured : "";
  if (target.empty()) {
    sink_ = OpenFile(HostPath(kDefaultPrnFile), "ab");
  } else if (target.front() == '|') {
    const std::string command(target.substr(1));
    FILE* pipe = popen(command.c_str(), "w");
    if (pipe) sink_ = std::make_unique<PipeSink>(pipe);
  } else {
    sink_ = OpenFile(std::string(target), "ab");
  }
  return sink_ ? PrintStatus::kOk : PrintStatus::kCannotOpen;
}

PrintStatus PrinterStream::EndJob() {
  if (!sink_) return PrintStatus::kOk;
  const bool ok = sink_->Close();
  sink_.reset();
  return ok ? PrintStatus::kOk : PrintStatus::kWriteError;
}

PrinterStream& ThePrinterStream() {
  static PrinterStream stream;
  return stream;
}

ScopedPrinterCapture::ScopedPrinterCapture() {
  ThePrinterStream().ReopenOnPrn();
  ThePrinterStream().CapturePrnInto(&bytes_);
}

ScopedPrinterCapture::~ScopedPrinterCapture() {
  ThePrinterStream().ReopenOnPrn();
  ThePrinterStream().CapturePrnInto(nullptr);
}

}  // namespace zeb
