// zebimport FILE.csv [--comp-file NAME] [--map MAP]: adds the closed sales
// of an MLS export to the comp file (ZEBCOMPS.DAT of the current directory
// unless named). FILE may be a pipe (/dev/stdin, or - for standard input). Bad rows are reported on standard error with their line
// and skipped; comps already in the file are not added again.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "kit/screen/video.h"
#include "kit/services/init_settings.h"
#include "market/comps/comp_file.h"
#include "market/comps/comp_import.h"
#include "market/comps/csv_reader.h"
#include "platform/cli/standard_options.h"
#include "platform/console/headless_console.h"

namespace {

constexpr int64_t kProgressFrom = 512 * 1024;  // bytes: a few thousand rows
// Characters between the brackets. With the brackets, a space and the four of "100%" the whole
// line takes 47 columns.
constexpr int kBarWidth = 40;

constexpr zeb::ProgramText kProgram = {
    "zebimport", "FILE.csv [--comp-file NAME] [--map MAP]",
    "Adds the closed sales of an MLS export (CSV with a heading row, UTF-8 or\n"
    "Latin-1) to the comp file. Each row is checked as the comp screen checks a\n"
    "comp; a bad row is reported as FILE:LINE: reason on standard error and\n"
    "skipped. A comp already in the file (same address, sale date and price) is\n"
    "not added again.\n"
    "\n"
    "  FILE.csv          the export (- for standard input)\n"
    "  --comp-file NAME  the comp file (default ZEBCOMPS.DAT)\n"
    "  --map MAP         a mapping file of other headings, one\n"
    "                    'Heading = field' a line ('Heading = -' leaves it out)\n",
    zeb::kReadsDrives | zeb::kReadsDatabase};

int Usage() { return zeb::UsageError(kProgram); }

void ShowProgress(int64_t done, int64_t total) {
  // 262144 of 1048576 bytes gives 10 marks, 30 blanks and 25%. A total of 0 draws a full bar
  // instead of dividing by it. `done` must not exceed `total`, because the number of blanks is
  // kBarWidth - filled turned into a size_t.
  const int filled = total > 0 ? int(done * kBarWidth / total) : kBarWidth;
  // The carriage return goes back to the start of the line without leaving it, so each bar is
  // drawn over the one before.
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(size_t(filled), '#').c_str(),
               std::string(size_t(kBarWidth - filled), ' ').c_str(),
               total > 0 ? int(done * 100 / total) : 100);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  // The default comes from the init settings; --comp-file replaces it, and the last one given
  // counts.
  std::string csv, comp_file = zeb::init_settings().CompFileName, map_file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option without its value matches neither of the first two branches, and the third refuses
    // it for its leading --, so it ends in Usage. A second file name ends there too, because `csv`
    // is no longer empty.
    if (arg == "--comp-file" && i + 1 < argc) comp_file = argv[++i];
    else if (arg == "--map" && i + 1 < argc) map_file = argv[++i];
    else if (csv.empty() && (arg == "-" || !arg.starts_with("--"))) csv = arg;
    else return Usage();
  }
  if (csv.empty()) return Usage();

  // The user's file is read into the default mapping, not into an empty one. This comes before the
  // comp file is opened, so a bad mapping file stops the run with no comp added.
  zeb::comps::ImportMapping mapping = zeb::comps::DefaultImportMapping();
  if (!map_file.empty()) {
    std::ifstream map_in(map_file);
    std::string error;
    if (!map_in) {
      std::fprintf(stderr, "zebimport: cannot read the mapping file %s\n", map_file.c_str());
      return 1;
    }
    if (!zeb::comps::ReadImportMapping(map_in, mapping, error)) {
      std::fprintf(stderr, "zebimport: %s: %s\n", map_file.c_str(), error.c_str());
      return 1;
    }
  }
  std::ifstream file;
  if (csv != "-") {
    file.open(csv, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "zebimport: cannot read %s\n", csv.c_str());
      return 1;
    }
  }
  // A reference to one of the two streams, not a copy; `file` is declared outside the test above
  // so that it lives as long as the reading.
  std::istream& source = csv == "-" ? std::cin : file;
  std::error_code size_error;
  // A pipe has no size to ask for, so `total` stays 0 and no bar is drawn. The error_code forms do
  // not throw when the name is not there.
  const int64_t total = std::filesystem::is_regular_file(csv, size_error)
                            ? int64_t(std::filesystem::file_size(csv, size_error))
                            : 0;
  // The encoding is told from the first bytes, which are then read again
  // in front of the rest: a pipe cannot seek back.
  std::string sample(64 * 1024, '\0');
  // A file shorter than 64 KB ends this read early and marks `source` as failed. That does no
  // harm, since the rest is read through its rdbuf().
  source.read(sample.data(), std::streamsize(sample.size()));
  // Cut to what was really read; the zero bytes left of the 64 KB would otherwise be taken for
  // part of the file.
  sample.resize(size_t(source.gcount()));
  // Must be settled before the next line, which moves the sample away.
  const bool latin1 = !zeb::comps::LooksLikeUtf8(sample);
  zeb::comps::SampledInput sampled(std::move(sample), source.rdbuf());
  std::istream in(&sampled);

  // The record manager's error line has no screen here: the statuses come
  // back and are reported below.
  zeb::HeadlessConsole console;
  // Must come before OpenCompFile, the first call here that can raise a record manager error.
  zeb::UseConsole(console);
  zeb::comps::CompFile comp;
  if (const zeb::Status open = zeb::comps::OpenCompFile(comp, 0, comp_file); open != zeb::kOk) {
    if (open == zeb::comps::kNotACompFile)
      std::fprintf(stderr, "zebimport: %s is not a comp file: its record length and keys are another file's\n",
                   comp_file.c_str());
    else
      std::fprintf(stderr, "zebimport: %s cannot be opened (record manager status %d)\n",
                   comp_file.c_str(), open);
    return 1;
  }
  // False for a small file as well as for a pipe, whose total is 0. The callbacks below test it
  // before they touch the bar's line.
  const bool bar = total >= kProgressFrom;
  std::string error;
  // Bad rows, progress and waiting come back through the three callbacks while the import runs;
  // the counts come in the summary, and a failure that ended it in `error`.
  const zeb::comps::ImportSummary summary = zeb::comps::ImportCsv(
      comp, in, latin1, mapping,
      [&](int64_t line, const std::string& reason) {
        // 48 blanks wipe the 47 columns of the bar, and the second carriage return puts the
        // message at the start of the line. The bar comes back with the next progress call.
        if (bar) std::fprintf(stderr, "\r%*s\r", kBarWidth + 8, "");
        std::fprintf(stderr, "%s:%lld: %s\n", csv.c_str(), static_cast<long long>(line), reason.c_str());
      },
      [&](int64_t bytes) {
        if (bar) ShowProgress(bytes, total);
      },
      error,
      [&] {
        if (bar) std::fprintf(stderr, "\r%*s\r", kBarWidth + 8, "");
        std::fprintf(stderr, "zebimport: %s is in use by another station (another import?); waiting...\n",
                     comp_file.c_str());
      });
  zeb::comps::CloseCompFile(comp);
  // The bar leaves the cursor on its own line; this ends it before the messages below.
  if (bar) std::fprintf(stderr, "\n");
  if (!error.empty()) std::fprintf(stderr, "zebimport: %s\n", error.c_str());
  const long long rows = summary.rows;
  std::printf("%s: %lld %s read, %lld imported, %lld skipped, %lld already in %s\n", csv.c_str(), rows,
              rows == 1 ? "row" : "rows", static_cast<long long>(summary.imported),
              static_cast<long long>(summary.skipped), static_cast<long long>(summary.duplicates),
              comp_file.c_str());
  // Skipped rows and duplicates do not make the run a failure; only an import that stopped with an
  // error returns 1, and its counts are printed all the same.
  return error.empty() ? 0 : 1;
}
