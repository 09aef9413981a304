// zebsample DIR [--comps N] [--seed S] [--force]: writes the sample data set
// into DIR; a DIR that holds files of the set already is refused unless --force.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "parent/sample_data.h"

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

int Usage() {
  std::fprintf(stderr, "usage: zebsample DIR [--comps N] [--seed S] [--force]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  zeb::SampleOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--comps" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], options.comps) || options.comps < 0) return Usage();
    } else if (arg == "--seed" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], options.seed)) return Usage();
    } else if (arg == "--force") {
      options.force = true;
    } else if (dir.empty() && !arg.starts_with("--")) {
      dir = arg;
    } else {
      return Usage();
    }
  }
  if (dir.empty()) return Usage();
  std::string error;
  if (!zeb::MakeSampleData(dir, options, error)) {
    std::fprintf(stderr, "zebsample: %s\n", error.c_str());
    return 1;
  }
  std::printf("Sample data written to %s: %s, %s, merge.dat, ZEBINIT.DAT, ZEBCOMPS.DAT (%d comps), "
              "ZEBCOMNT.DAT, ZEBPSU.DAT, ADDM.DAT (extended comments), and the laser addendum files "
              "(page templates, certification, forms, fonts)\n",
              dir.c_str(), zeb::kSampleReportFile, zeb::kSamplePhraseFile, options.comps);
  return 0;
}
