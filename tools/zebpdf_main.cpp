// zebpdf: turns a captured print job (what a printer setup's device file or
// ZEB_PRN received) into a PDF of the pages a LaserJet would print.
//   zebpdf [--preload FILE]... [--paper letter|legal|...] IN [OUT.pdf]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cli/standard_options.h"
#include "platform/pcl/pdf_job.h"

namespace {

// Parses the command line, loads the preload files into memory, and passes them with an open
// descriptor for the job to RenderJobFileToPdf, whose result decides the messages and the exit
// status. Bad arguments end in Usage before main opens a file; later failures print a line on
// standard error and return 1. Skipped commands and output cut short are only warnings, so such a
// run can still return 0.
constexpr zeb::ProgramText kProgram = {
    "zebpdf", "[--preload FILE]... [--paper NAME] IN [OUT.pdf]",
    "Turns a captured print job (what a device file such as C:\\OUT.PRN or ZEB_PRN\n"
    "received) into a PDF of the pages a LaserJet prints. Printer commands it\n"
    "does not act on are skipped and counted on standard error.\n"
    "\n"
    "  --preload FILE  a font or form file put into the printer's memory first\n"
    "  --paper NAME    the paper in the printer's tray: letter (default), legal,\n"
    "                  executive, ledger, a4 or a3; a job's own page size wins\n"
    "  IN              the print file\n"
    "  OUT.pdf         the PDF (default: IN with the extension .pdf)\n"};

int Usage() { return zeb::UsageError(kProgram); }

// The Esc&l#A code of a paper name; 0 for a name the printer lacks.
int PaperCode(const std::string& name) {
  // Names match exactly, so "a4" gives 26 but "A4" gives 0. No entry may carry the code 0, because
  // main takes it as a bad name.
  constexpr struct {
    const char* name;
    int code;
  } kPapers[] = {{"letter", 2}, {"legal", 3}, {"executive", 1}, {"ledger", 6}, {"a4", 26}, {"a3", 27}};
  for (const auto& paper : kPapers) {
    if (name == paper.name) return paper.code;
  }
  return 0;
}

std::string DefaultOutput(const std::string& in) {
  const size_t slash = in.find_last_of('/');
  const size_t dot = in.find_last_of('.');
  // A dot counts only after the last slash: "a/job.prn" becomes "a/job.pdf", while "out.d/job"
  // keeps its directory name whole and becomes "out.d/job.pdf".
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? in.substr(0, dot)
                               : in;
  return stem + ".pdf";
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  std::vector<std::string> preload_names, positional;
  zeb::pcl::PdfJobOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--preload") {
      if (++i >= argc) return Usage();
      preload_names.push_back(argv[i]);
    } else if (arg == "--paper") {
      // The bounds test must come first, since it keeps argv[i] from being read past the last
      // argument. When --paper is repeated, the last one holds.
      if (++i >= argc || (options.paper_code = PaperCode(argv[i])) == 0) return Usage();
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short for this branch and counts as an ordinary file name.
      return Usage();
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 2) return Usage();
  std::vector<std::vector<uint8_t>> preload;
  std::string error;
  for (const std::string& name : preload_names) {
    // The slot is added first so that the file is read straight into it; preload keeps the order
    // of the command line.
    preload.emplace_back();
    if (!zeb::pcl::ReadWholeFile(name, preload.back(), error)) {
      std::fprintf(stderr, "zebpdf: %s\n", error.c_str());
      return 1;
    }
  }
  // The job is read from its file as the printer goes, so memory does not
  // grow with its length.
  const int job = ::open(positional[0].c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // fstat runs only on a descriptor that opened. Directories, pipes and devices are refused here.
  if (job < 0 || ::fstat(job, &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "zebpdf: %s: %s\n", positional[0].c_str(),
                 job < 0 ? std::strerror(errno) : "not a file");
    return 1;
  }
  const std::string out = positional.size() == 2 ? positional[1] : DefaultOutput(positional[0]);
  const zeb::pcl::PdfJobResult result = zeb::pcl::RenderJobFileToPdf(preload, job, out, options);
  ::close(job);
  if (!result.error.empty()) {
    std::fprintf(stderr, "zebpdf: %s\n", result.error.c_str());
    return 1;
  }
  if (result.unsupported > 0) {
    std::fprintf(stderr, "zebpdf: %d printer commands skipped\n", result.unsupported);
  }
  if (!result.limit.empty()) std::fprintf(stderr, "zebpdf: output cut short: %s\n", result.limit.c_str());
  // Tested after the warnings, so a job without pages still reports its skipped commands before
  // the run fails.
  if (result.pages == 0) {
    std::fprintf(stderr, "zebpdf: %s: Nothing printed (the job makes no page); %s not written\n",
                 positional[0].c_str(), out.c_str());
    return 1;
  }
  std::printf("%s: %zu page%s\n", out.c_str(), result.pages, result.pages == 1 ? "" : "s");
  return 0;
}
