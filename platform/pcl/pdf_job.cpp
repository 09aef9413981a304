#include "platform/pcl/pdf_job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/pcl/pcl_interpreter.h"
#include "platform/pcl/pdf_writer.h"
#include "platform/pcl/temporary_file.h"

namespace zeb::pcl {

namespace {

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

PdfJobResult RenderJobToPdf(const std::vector<std::vector<uint8_t>>& preload,
                            std::span<const uint8_t> job, const std::string& path,
                            const PdfJobOptions& options) {
  PclInterpreter printer;
  if (options.paper_code > 0) printer.UseTrayPaper(options.paper_code);
  if (std::find(job.begin(), job.end(), kEsc) == job.end()) printer.UseLinePrinterPage(options.plain_page_lines);
  PdfJobResult result;
  // The file is made at the first page, so a job without one leaves the
  // earlier file as it was.
  std::unique_ptr<TemporaryFile> temporary;
  std::unique_ptr<PdfWriter> writer;
  printer.SendPagesTo([&](const Page& page) {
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
  printer.Feed(job);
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

}  // namespace zeb::pcl
