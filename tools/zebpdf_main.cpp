// zebpdf: turns a captured print job (what a printer setup's device file or
// ZEB_PRN received) into a PDF of the pages a LaserJet would print.
//   zebpdf [--preload FILE]... IN [OUT.pdf]
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pcl/pdf_job.h"

namespace {

// Sorts the arguments into preload files and one or two positional names, reads the preload files
// and the job whole into memory, and hands them to RenderJobToPdf along with the output name. A
// bad command line ends with status 2, a failed read or rendering with status 1. Skipped printer
// commands and cut output are only reported on stderr, and the status stays 0.
int Usage() {
  std::fprintf(stderr, "usage: zebpdf [--preload FILE]... IN [OUT.pdf]\n");
  return 2;
}

std::string DefaultOutput(const std::string& in) {
  // A dot counts as the start of an extension only after the last slash: "jobs.d/run" becomes
  // "jobs.d/run.pdf", while "jobs.d/run.prn" becomes the same name by losing ".prn" first.
  const size_t slash = in.find_last_of('/');
  const size_t dot = in.find_last_of('.');
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? in.substr(0, dot)
                               : in;
  return stem + ".pdf";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> preload_names, positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--preload") {
      // The next argument is taken as the file name whatever it looks like, even with a leading
      // dash; only a missing one is an error.
      if (++i >= argc) return Usage();
      preload_names.push_back(argv[i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage();
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 2) return Usage();
  std::vector<std::vector<uint8_t>> preload;
  std::string error;
  for (const std::string& name : preload_names) {
    // The empty buffer is added first and filled in place, which keeps the preload files in
    // command line order.
    preload.emplace_back();
    if (!zeb::pcl::ReadWholeFile(name, preload.back(), error)) {
      std::fprintf(stderr, "zebpdf: %s\n", error.c_str());
      return 1;
    }
  }
  std::vector<uint8_t> job;
  if (!zeb::pcl::ReadWholeFile(positional[0], job, error)) {
    std::fprintf(stderr, "zebpdf: %s\n", error.c_str());
    return 1;
  }
  const std::string out = positional.size() == 2 ? positional[1] : DefaultOutput(positional[0]);
  const zeb::pcl::PdfJobResult result = zeb::pcl::RenderJobToPdf(preload, job, out);
  if (!result.error.empty()) {
    std::fprintf(stderr, "zebpdf: %s\n", result.error.c_str());
    return 1;
  }
  if (result.unsupported > 0) {
    std::fprintf(stderr, "zebpdf: %d printer commands skipped\n", result.unsupported);
  }
  if (!result.limit.empty()) std::fprintf(stderr, "zebpdf: output cut short: %s\n", result.limit.c_str());
  std::printf("%s: %zu page%s\n", out.c_str(), result.pages, result.pages == 1 ? "" : "s");
  return 0;
}
