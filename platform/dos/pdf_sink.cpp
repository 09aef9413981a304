/*
 * Collects a print job in a temporary file and renders it to a PDF when the job is closed.
 * OpenPdfSink first proves that a file can be created beside the target, then hands out the sink;
 * Write only adds to the spool, and Close does the conversion. Failures return false and leave
 * their text in the inherited problem_.
 */
#include "platform/dos/pdf_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pcl/pdf_job.h"

namespace zeb {

namespace {

class PdfSink final : public PrinterSink {
 public:
  // tmpfile may return null; that is not reported here but by the first Write or by Close.
  PdfSink(std::string host_path, std::string_view shown, const pcl::PdfJobOptions& options)
      : path_(std::move(host_path)), shown_(shown), options_(options), spool_(std::tmpfile()) {}
  // A job nobody closed is still rendered here, though its result goes unseen. The spool is still
  // open at this point only if Close gave up before rendering.
  ~PdfSink() override {
    Close();
    if (spool_) std::fclose(spool_);
  }
  bool Write(std::span<const uint8_t> bytes) override {
    if (!spool_) {
      problem_ = "cannot keep the job for the PDF " + shown_ + ": no temporary file";
      return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), spool_) != bytes.size()) {
      problem_ = "cannot keep the job for the PDF " + shown_ + ": " + std::strerror(errno);
      return false;
    }
    return true;
  }
  bool Flush() override { return true; }
  // Meaningful only after Close: it stays false until then, and also when rendering fails.
  bool PrintedNothing() const override { return nothing_; }
  bool Close() override {
    // A repeated call, such as the destructor's, renders nothing again and answers by whether a
    // problem was recorded.
    if (closed_) return problem_.empty();
    closed_ = true;
    // The renderer reads through the descriptor, so bytes still in the stdio buffer have to be
    // flushed first or it would miss them. A problem noted earlier by Write is kept as the more
    // precise one.
    if (!spool_ || std::fflush(spool_) != 0) {
      if (problem_.empty()) problem_ = "cannot keep the job for the PDF " + shown_;
      return false;
    }
    const pcl::PdfJobResult result =
        pcl::RenderJobFileToPdf(pcl::PrinterMemoryFiles("."), ::fileno(spool_), path_, options_);
    std::fclose(spool_);
    spool_ = nullptr;
    nothing_ = result.error.empty() && result.pages == 0;
    if (!result.error.empty()) problem_ = "cannot write the PDF " + shown_ + ": " + result.error;
    return result.error.empty();
  }

 private:
  std::string path_, shown_;
  pcl::PdfJobOptions options_;
  // The job's bytes wait on disk, not in memory, until the job ends.
  std::FILE* spool_;
  bool closed_ = false;
  bool nothing_ = false;
};

}  // namespace

// "R.PDF" and a bare ".pdf" both match, "pdf" does not. The cast keeps bytes above 127 from
// reaching tolower as negative values.
bool IsPdfName(std::string_view name) {
  constexpr std::string_view kSuffix = ".pdf";
  if (name.size() < kSuffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - kSuffix.size());
  for (size_t i = 0; i < kSuffix.size(); ++i) {
    if (std::tolower(uint8_t(tail[i])) != kSuffix[i]) return false;
  }
  return true;
}

std::unique_ptr<PrinterSink> OpenPdfSink(const std::string& host_path, std::string_view shown,
                                         int page_lines, int paper_code, std::string& problem) {
  // The PDF is written when the job ends; whether it can be is found out now,
  // so that a job to a directory that takes no files fails at its start.
  const std::string probe = host_path + ".part-" + std::to_string(::getpid());
  // For "out/R.pdf" and process 1234 this tries "out/R.pdf.part-1234", so a PDF already there is
  // left untouched. O_EXCL refuses an existing file of that name, so the unlink below removes only
  // what was created here.
  const int fd = host_path.empty() ? -1 : ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    // An empty path never reaches open, so errno would be stale; ENOENT stands in for it.
    problem = "cannot open " + std::string(shown) + ": " + std::strerror(host_path.empty() ? ENOENT : errno);
    return nullptr;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  pcl::PdfJobOptions options;
  options.plain_page_lines = page_lines;
  options.paper_code = paper_code;
  return std::make_unique<PdfSink>(host_path, shown, options);
}

}  // namespace zeb
