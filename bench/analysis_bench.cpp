// The market analysis on 1,000, 10,000 and 100,000 sales of the sample's
// market (or the counts given): reading every sale of the comp file, the
// analysis itself (regression, trend, periods, paired sales), and what the
// Market Analysis screen does when it opens on a list of that many comps
// (each read by its position, then the analysis). Medians of five runs.
//   analysis_bench [COUNT...] [--dir DIR]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/screen/dates.h"
#include "market/analysis/comp_sales.h"
#include "market/analysis/market_analysis.h"
#include "market/comps/comp_file.h"
#include "market/comps/search_comps.h"
#include "parent/sample_comps.h"
#include "platform/console/headless_console.h"

namespace {

using namespace zeb;
using namespace zeb::analysis;

double Median(const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[2];
}

const int32_t kEffective = JulianDay(1998, 5, 12);

void Measure(long count) {
  const std::string name = "ANAL" + std::to_string(count) + ".DAT";
  if (WriteSampleComps(name, int(count), 1998) != kOk) std::exit(1);
  std::vector<Sale> sales;
  const double read = Median([&] {
    sales.clear();
    if (ReadFileSales(name, {}, 1998, sales) != kOk) std::exit(1);
  });
  AnalysisInput input;
  input.sales = sales;
  input.effective_day = kEffective;
  Analysis a;
  const double analyze = Median([&] { a = Analyze(input); });

  comps::CompFile comp;
  if (comps::OpenCompFile(comp, 0, name) != kOk) std::exit(1);
  comps::SearchSpec spec;
  spec.max_list_size = int16_t(std::min<long>(count, 32000));
  comps::CompList list(spec.max_list_size);
  comps::RunScan(comp, comps::ChooseScan(spec), spec, list, name);
  const double screen = Median([&] {
    AnalysisInput listed;
    listed.effective_day = kEffective;
    if (ReadListedSales(comp, list, 1998, listed.sales) != kOk) std::exit(1);
    a = Analyze(listed);
  });
  comps::CloseCompFile(comp);
  std::filesystem::remove(name);
  std::printf(
      "%7ld sales: read %7.1f ms, analysis %7.1f ms, screen open on %5d listed %7.1f ms"
      "  (n %zu, living area %.2f $/sq ft)\n",
      count, read * 1e3, analyze * 1e3, list.Count(), screen * 1e3, a.regression.n,
      a.regression.Find(kLivingArea) ? a.regression.Find(kLivingArea)->estimate : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> counts;
  std::string dir = std::filesystem::temp_directory_path().string();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc)
      dir = argv[++i];
    else
      counts.push_back(std::atol(argv[i]));
  }
  if (counts.empty()) counts = {1000, 10000, 100000};
  if (chdir(dir.c_str()) != 0) return 1;
  HeadlessConsole console;
  UseConsole(console);
  ScopedToday today(DateRecord{12, 5, 1998});
  for (long n : counts) Measure(n);
  return 0;
}
