// The PDF printer's speed: a 50-page addenda job (the sample set's form
// macros and soft font in the printer's memory, each page a form overlay
// with a full page of text in the pages' fonts and a few rules) read by the
// interpreter and drawn into a PDF. Prints pages per second.
//   pcl_bench [JOB_FILE]   (a captured job instead of the made one)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/addenda_job.h"
#include "parent/sample_laser_files.h"
#include "platform/pcl/pcl_interpreter.h"
#include "platform/pcl/pdf_job.h"
#include "platform/pcl/pdf_writer.h"


int main(int argc, char** argv) {
  const std::string dir = std::filesystem::temp_directory_path() / ("pcl-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  zeb::WriteSampleLaserFiles(dir);
  const auto preload = zeb::pcl::PrinterMemoryFiles(dir);
  std::vector<uint8_t> job;
  std::string error;
  if (argc > 1 && !zeb::pcl::ReadWholeFile(argv[1], job, error)) {
    std::fprintf(stderr, "pcl_bench: %s\n", error.c_str());
    return 1;
  }
  if (job.empty()) job = zeb::bench::AddendaJob(50);
  const std::string pdf = dir + "/bench.pdf";
  constexpr int kRuns = 5;
  double interpret_s = 0, total_s = 0;
  size_t pages = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    zeb::pcl::PclInterpreter printer;
    for (const auto& file : preload) printer.Feed(file);
    printer.Feed(job);
    printer.EndJob();
    const auto read = std::chrono::steady_clock::now();
    zeb::pcl::WritePdf(printer.pages(), pdf);
    const auto done = std::chrono::steady_clock::now();
    pages = printer.pages().size();
    interpret_s += std::chrono::duration<double>(read - start).count();
    total_s += std::chrono::duration<double>(done - start).count();
  }
  std::printf("%zu pages, %zu bytes of job: %.0f pages/s read, %.0f pages/s read and drawn into a PDF (%ju bytes)\n",
              pages, job.size(), pages * kRuns / interpret_s, pages * kRuns / total_s,
              uintmax_t(std::filesystem::file_size(pdf)));
  std::filesystem::remove_all(dir);
  return 0;
}
