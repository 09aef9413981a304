// zebpdf's peak memory on an addenda job of 200 pages and of 2,000 (the
// sample set's fonts and forms preloaded), each run as its own process and
// measured by the kernel (the child's maximum resident set), by turns,
// medians of the rounds. Memory that does not grow with the page count
// gives a ratio of 1:
//   RATIO zebpdf_memory_2000 <MB at 2,000 pages> <MB at 200 pages> <ratio>
//   zebpdf_memory_bench [ROUNDS] [ZEBPDF]   (default: 3, the zebpdf beside it)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/addenda_job.h"
#include "parent/sample_laser_files.h"

namespace fs = std::filesystem;

namespace {

// Runs the command quietly; its peak resident memory in MB, or -1.
double PeakMegabytes(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return double(usage.ru_maxrss) / 1024;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string zebpdf =
      argc > 2 ? argv[2] : (fs::canonical("/proc/self/exe").parent_path() / "zebpdf").string();
  const fs::path dir = fs::temp_directory_path() / ("zebpdf-memory-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  zeb::WriteSampleLaserFiles(dir.string());
  // The fonts, then the forms, as a PDF device of the printer stream loads them.
  std::vector<std::string> preload;
  for (const char* suffix : {".FNT", ".FRM"}) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().string().ends_with(suffix)) names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    preload.insert(preload.end(), names.begin(), names.end());
  }

  const int sizes[] = {200, 2000};
  std::vector<double> peaks[2];
  for (int i = 0; i < 2; ++i) {
    const auto job = zeb::bench::AddendaJob(sizes[i]);
    std::ofstream(dir / ("job" + std::to_string(sizes[i]) + ".prn"), std::ios::binary)
        .write(reinterpret_cast<const char*>(job.data()), std::streamsize(job.size()));
  }
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < 2; ++i) {
      std::vector<std::string> command{zebpdf};
      for (const std::string& file : preload) {
        command.push_back("--preload");
        command.push_back(file);
      }
      command.push_back((dir / ("job" + std::to_string(sizes[i]) + ".prn")).string());
      command.push_back((dir / "out.pdf").string());
      const double peak = PeakMegabytes(command);
      if (peak < 0) {
        std::fprintf(stderr, "zebpdf_memory_bench: %s failed\n", zebpdf.c_str());
        fs::remove_all(dir);
        return 1;
      }
      peaks[i].push_back(peak);
    }
  }
  fs::remove_all(dir);
  const double small = Median(peaks[0]), big = Median(peaks[1]);
  std::printf("zebpdf peak memory: %.1f MB for 200 pages, %.1f MB for 2,000 (median of %d)\n", small, big, rounds);
  std::printf("RATIO zebpdf_memory_2000 %.1f %.1f %.2f\n", big, small, small / big);
  return 0;
}
