/*
 * Turns a print job, held in memory or read from an open descriptor, into a PDF file. Both entry
 * points first look for an Esc byte: a job without one counts as plain text and gets the
 * line-printer page. They then share one routine that feeds the preload files and the job to a
 * single interpreter, whose page callback passes each page to a PDF writer on a temporary file.
 * That file is committed to the target path only once the writer has finished without error. A job
 * from a descriptor is memory-mapped, and what has been read is let go as pages come out, so a
 * long job need not stay resident.
 */
#include "platform/pcl/pdf_job.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/pcl/pcl_interpreter.h"
#include "platform/pcl/pdf_writer.h"
#include "platform/pcl/temporary_file.h"

namespace zeb::pcl {

namespace {

// Only the name's characters are lowered, so the suffix must be given in lower case: "A.FNT"
// matches ".fnt", but no name could match ".FNT".
bool EndsWithCaseBlind(const std::string& name, const char* suffix) {
  const size_t n = std::strlen(suffix);
  if (name.size() < n) return false;
  return std::equal(name.end() - std::ptrdiff_t(n), name.end(), suffix,
                    [](char a, char b) { return std::tolower(uint8_t(a)) == b; });
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // Checked before opening, because opening a FIFO could block; stat follows links, so a link to a
  // regular file passes.
  if (!S_ISREG(st.st_mode)) {
    error = path + ": not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = path + ": read error";
    return false;
  }
  return true;
}

// The order is fixed: the .fnt files come before the .frm files, each group sorted by path,
// whatever order the directory lists them in. Files that can't be read are left out without a
// report, and a directory that can't be opened gives an empty list.
std::vector<std::vector<uint8_t>> PrinterMemoryFiles(const std::string& directory) {
  std::vector<std::vector<uint8_t>> files;
  for (const char* suffix : {".fnt", ".frm"}) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file(ec) && EndsWithCaseBlind(name, suffix)) names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      std::vector<uint8_t> bytes;
      std::string error;
      if (ReadWholeFile(name, bytes, error)) files.push_back(std::move(bytes));
    }
  }
  return files;
}

namespace {

// Renders the job; `release(upto)` is told, at each page, how many of the
// job's bytes the printer is done with.
PdfJobResult Render(const std::vector<std::vector<uint8_t>>& preload, std::span<const uint8_t> job,
                    bool plain, const std::string& path, const PdfJobOptions& options,
                    const std::function<void(size_t)>& release) {
  PclInterpreter printer;
  if (options.paper_code > 0) printer.UseTrayPaper(options.paper_code);
  if (plain) printer.UseLinePrinterPage(options.plain_page_lines);
  PdfJobResult result;
  // The file is made at the first page, so a job without one leaves the
  // earlier file as it was.
  std::unique_ptr<TemporaryFile> temporary;
  // Declared after the temporary file so that it is destroyed first, while the object that
  // supplied its descriptor still exists.
  std::unique_ptr<PdfWriter> writer;
  bool in_job = false;
  printer.SendPagesTo([&](const Page& page) {
    if (in_job && release) release(printer.FeedConsumed());
    // After a failure the interpreter still runs to the end of the job, so the page count covers
    // pages that were never written.
    if (!result.error.empty()) return;
    if (!writer) {
      temporary = std::make_unique<TemporaryFile>(path + ".part-" + std::to_string(::getpid()));
      if (temporary->fd() < 0) {
        result.error = temporary->error();
        return;
      }
      writer = std::make_unique<PdfWriter>(temporary->fd());
    }
    writer->AddPage(page);
  });
  for (const auto& file : preload) printer.Feed(file);
  in_job = true;
  printer.Feed(job);
  // Cleared before EndJob so that, as during the preload, a page coming out then releases nothing;
  // the offsets passed to release count bytes of the job alone.
  in_job = false;
  printer.EndJob();
  result.pages = printer.page_count();
  result.unsupported = printer.unsupported();
  result.limit = printer.limit_reached();
  if (writer && result.error.empty()) {
    result.error = writer->Finish();
    if (result.error.empty() && !temporary->Commit(path)) result.error = temporary->error();
    if (!result.error.empty()) result.error = path + ": " + result.error;
  }
  return result;
}

// A job's file mapped read-only; Release drops the pages read so far from
// memory (they come back from the file if touched again).
class MappedJob {
 public:
  explicit MappedJob(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      error_ = std::strerror(errno);
      return;
    }
    if (!S_ISREG(st.st_mode)) {
      error_ = "not a file";
      return;
    }
    size_ = size_t(st.st_size);
    // mmap refuses a length of zero, so an empty file stays unmapped and gives an empty span
    // without an error.
    if (size_ == 0) return;
    void* at = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED) {
      error_ = std::strerror(errno);
      size_ = 0;
      return;
    }
    data_ = static_cast<const uint8_t*>(at);
    // Small pages, so that letting go of what was read frees as it goes.
    ::madvise(at, size_, MADV_NOHUGEPAGE);
  }
  ~MappedJob() {
    if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
  }
  MappedJob(const MappedJob&) = delete;
  MappedJob& operator=(const MappedJob&) = delete;

  std::span<const uint8_t> bytes() const { return {data_, size_}; }
  const std::string& error() const { return error_; }

  // Reading starts at the beginning again.
  void Restart() { released_ = 0; }

  void Release(size_t upto) {
    static const size_t kPage = size_t(::sysconf(_SC_PAGESIZE));
    // Rounded down to whole pages so that a partly read page stays: with 4096-byte pages, upto
    // 10000 releases up to 8192, and a later 12000 releases nothing more.
    const size_t end = std::min(upto, size_) / kPage * kPage;
    if (!data_ || end <= released_) return;
    ::madvise(const_cast<uint8_t*>(data_) + released_, end - released_, MADV_DONTNEED);
    released_ = end;
  }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t released_ = 0;
  std::string error_;
};

}  // namespace

PdfJobResult RenderJobToPdf(const std::vector<std::vector<uint8_t>>& preload,
                            std::span<const uint8_t> job, const std::string& path,
                            const PdfJobOptions& options) {
  const bool plain = std::find(job.begin(), job.end(), kEsc) == job.end();
  return Render(preload, job, plain, path, options, nullptr);
}

PdfJobResult RenderJobFileToPdf(const std::vector<std::vector<uint8_t>>& preload, int job_fd,
                                const std::string& path, const PdfJobOptions& options) {
  MappedJob job(job_fd);
  if (!job.error().empty()) {
    PdfJobResult result;
    result.error = "the print job cannot be read: " + job.error();
    return result;
  }
  // Whether the job is plain text is read through once, each stretch let go behind.
  constexpr size_t kStretch = 1u << 20;
  bool plain = true;
  const auto bytes = job.bytes();
  for (size_t at = 0; at < bytes.size() && plain; at += kStretch) {
    const auto stretch = bytes.subspan(at, std::min(kStretch, bytes.size() - at));
    plain = std::find(stretch.begin(), stretch.end(), kEsc) == stretch.end();
    job.Release(at + stretch.size());
  }
  // The scan has moved the release mark forward; unless it goes back to zero, Release would return
  // early for every part the scan had already covered.
  job.Restart();
  return Render(preload, bytes, plain, path, options, [&](size_t upto) { job.Release(upto); });
}

}  // namespace zeb::pcl
