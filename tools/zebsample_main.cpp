// zebsample [DIR] [--comps N] [--seed S] [--force]: writes the sample data set
// into DIR; a DIR that holds files of the set already is refused unless --force.
// Without DIR the set goes into a new directory under the current one.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "parent/sample_data.h"
#include "parent/sample_directory.h"
#include "parent/sample_market.h"
#include "platform/cli/standard_options.h"

namespace {

// Turns the arguments into SampleOptions and a directory, has MakeSampleData write the files, and
// reports the outcome. An empty dir after parsing means that none was named, and
// MakeNewSampleDirectory then supplies one; if dir is still empty after that, the call failed and
// error is printed. new_directory must be set before that call, while dir still tells the two
// cases apart, because it later decides the cleanup and the closing hint.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "20x" yields 20 without an
  // error; the end test rejects it. Empty text and numbers too large for T fail through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

constexpr zeb::ProgramText kProgram = {
    "zebsample", "[DIR] [--comps N] [--seed S] [--force]",
    "Writes the sample data set a new user starts from: the settings, two\n"
    "reports and their phrase tables, merge.dat, the comp file, the comment\n"
    "library, the printer setups, the market and extended comments records, and\n"
    "the laser module's templates, forms and font.\n"
    "\n"
    "  DIR        the data directory, made when missing (default: a new\n"
    "             directory zeb-sample, zeb-sample-2, ... under the current one)\n"
    "  --comps N  closed sales in the comp file (default 200)\n"
    "  --seed S   another seed gives other sales; the same seed the same bytes\n"
    "  --force    replace the files of the set that DIR holds already (without\n"
    "             it, such a directory is refused)\n"};

int Usage() { return zeb::UsageError(kProgram); }

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  std::string dir;
  zeb::SampleOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Without a value after it, the option falls through to the last branch and ends in Usage, as
    // the directory branch takes nothing that starts with "--".
    if (arg == "--comps" && i + 1 < argc) {
      // Zero is accepted; "-5" parses as a number and is refused by the range test.
      if (!ParseNumber(argv[++i], options.comps) || options.comps < 0) return Usage();
    } else if (arg == "--seed" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], options.seed)) return Usage();
    } else if (arg == "--force") {
      options.force = true;
    } else if (dir.empty() && !arg.starts_with("--")) {
      // Only one directory fits: once dir is filled, a second name ends in Usage.
      dir = arg;
    } else {
      return Usage();
    }
  }
  std::string error;
  const bool new_directory = dir.empty();
  if (new_directory) dir = zeb::MakeNewSampleDirectory("", error);
  if (dir.empty()) {
    std::fprintf(stderr, "zebsample: %s\n", error.c_str());
    return 1;
  }
  if (!zeb::MakeSampleData(dir, options, error)) {
    std::fprintf(stderr, "zebsample: %s\n", error.c_str());
    // A directory made for this run holds nothing of the user's.
    std::error_code ignored;
    // The error_code form reports a failed removal without a filesystem exception, so the run
    // still ends with status 1. A directory named by the user is left in place.
    if (new_directory) std::filesystem::remove_all(dir, ignored);
    return 1;
  }
  std::printf("Sample data written to %s: %s, %s, %s, %s, merge.dat, ZEBINIT.DAT, ZEBCOMPS.DAT "
              "(%d comps), ZEBCOMNT.DAT, ZEBPSU.DAT, ADDM.DAT (extended comments), and the laser "
              "addendum files (page templates, certification, forms, fonts)\n",
              dir.c_str(), zeb::kSampleReportFile, zeb::kSamplePhraseFile, zeb::kSecondReportFile,
              zeb::kSecondPhraseFile, options.comps);
  if (new_directory) std::printf("Start the forms program on it: zebforms %s\n", dir.c_str());
  return 0;
}
