// zebmarket COMPFILE [--report REPORT.RPT] [--effective MM/DD/YYYY]
// [--neighborhood TEXT] [--price MIN-MAX] [--closed FROM-TO] [--json]:
// the market analysis of ZEBMKT2 on a comp file, as tables or as JSON.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kit/screen/dates.h"
#include "market/analysis/analysis_text.h"
#include "market/analysis/comp_sales.h"
#include "market/analysis/report_sales.h"
#include "market/report/shared_file.h"
#include "platform/cli/standard_options.h"

namespace {

using namespace zeb;
using namespace zeb::analysis;

constexpr ProgramText kProgram = {
    "zebmarket",
    "COMPFILE [--report REPORT.RPT] [--effective MM/DD/YYYY] [--neighborhood TEXT] "
    "[--price MIN-MAX] [--closed FROM-TO] [--json]",
    "Fits adjustment rates from the sales of a comp file (the market analysis of\n"
    "ZEBMKT2): a regression of sale price on living area, age, site, bedrooms,\n"
    "baths, garage stalls and months before the effective date, with standard\n"
    "errors and 95% intervals; the time trend in percent per month; the market\n"
    "conditions 0-3, 4-6 and 7-12 months before the effective date; paired\n"
    "sales; and with a report, the reconciliation of its comparables 1-6.\n"
    "\n"
    "  COMPFILE              the comp file, such as ZEBCOMPS.DAT\n"
    "  --report REPORT.RPT   the report: its appraisal date is the effective date,\n"
    "                        its comparables 1-3 (and 4-6 from ADDM.DAT beside it)\n"
    "                        are reconciled\n"
    "  --effective DATE      the effective date (MM/DD/YYYY); without it and\n"
    "                        without a report, the latest closed date of the sales\n"
    "  --neighborhood TEXT   only sales whose neighborhood contains TEXT\n"
    "  --price MIN-MAX       only sales priced from MIN to MAX (either may be empty)\n"
    "  --closed FROM-TO      only sales closed FROM to TO (MM/DD/YYYY, either empty)\n"
    "  --json                every figure as one JSON object\n"
    "\n"
    "Exit status: 0 when the analysis was printed (even when a part could not be\n"
    "fitted, which the output says), 1 when a file could not be read, 2 for a bad\n"
    "command line.\n",
    kReadsDatabase};

// What the command line asked for. An `effective` of 0 means no date was given; main then puts the
// report's date there, or the latest closed date of the sales.
struct Options {
  std::string comp_file, report;
  int32_t effective = 0;
  SaleFilter filter;
  bool json = false;
};

// MM/DD/YYYY as a Julian day; 0 for a text that is not such a date.
int32_t ParseDate(std::string_view text) {
  // `tail` catches anything after the year: 01/02/2020x converts four items instead of three and
  // is refused. The copy into a string is needed because a string_view need not end in a zero
  // byte, which sscanf relies on.
  int month = 0, day = 0, year = 0;
  char tail = 0;
  if (std::sscanf(std::string(text).c_str(), "%d/%d/%d%c", &month, &day, &year, &tail) != 3)
    return 0;
  // A two-digit year such as 24 falls outside the range and is refused, not guessed at. The day
  // has no upper limit here; the conversion back and forth below finds a day the month does not
  // have.
  if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1) return 0;
  const int32_t julian = JulianDay(year, month, day);
  if (JulianToDate(julian).day != day) return 0;  // 02/30 and the like
  return julian;
}

// An empty text is 0, the filter's "no limit", while nullopt means a bad number, so the caller can
// tell an open end from a mistake.
std::optional<int32_t> ParseAmount(std::string_view text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  const std::string copy(text);
  const long v = std::strtol(copy.c_str(), &end, 10);
  // The whole text must be digits: 250,000 stops at the comma and is refused. The upper limit
  // keeps the value well inside an int32_t, so the cast below loses nothing.
  if (*end != '\0' || v < 0 || v > 99999999) return std::nullopt;
  return int32_t(v);
}

// "A-B" into its two halves; false without the dash.
bool SplitRange(std::string_view text, std::string_view& low, std::string_view& high) {
  // Split at the first dash, so 1-2-3 gives 1 and 2-3, and ParseAmount then refuses the second
  // half. The halves are views into `text` and last only as long as it does.
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  low = text.substr(0, dash);
  high = text.substr(dash + 1);
  // One half may be empty, as in -200000 or 100000-, but a dash alone limits nothing and is
  // refused.
  return !(low.empty() && high.empty());
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Tested before argv[i + 1] is looked at. An option that lacks its value falls through to the
    // last branch, which refuses it.
    const bool has_value = i + 1 < argc;
    std::string_view low, high;
    if (arg == "--json") {
      o.json = true;
    } else if (arg == "--report" && has_value) {
      o.report = argv[++i];
    } else if (arg == "--effective" && has_value) {
      // ParseDate's 0 for a bad text is also the value for "not given", so it has to be refused
      // here; later it would pass for a missing option.
      if ((o.effective = ParseDate(argv[++i])) == 0) return false;
    } else if (arg == "--neighborhood" && has_value) {
      o.filter.neighborhood = argv[++i];
    } else if (arg == "--price" && has_value && SplitRange(argv[i + 1], low, high)) {
      // SplitRange has only looked at the next argument; this step takes it, so that the loop does
      // not read it again as an option or a file name.
      ++i;
      const auto a = ParseAmount(low), b = ParseAmount(high);
      // An upper limit of 0 means none, so it is left out of the comparison: 300000- passes, while
      // 300000-200000 is refused.
      if (!a || !b || (*b > 0 && *a > *b)) return false;
      o.filter.price_min = *a, o.filter.price_max = *b;
    } else if (arg == "--closed" && has_value && SplitRange(argv[i + 1], low, high)) {
      ++i;
      o.filter.closed_from = low.empty() ? 0 : ParseDate(low);
      o.filter.closed_to = high.empty() ? 0 : ParseDate(high);
      // A 0 from an empty half is an open end, but a 0 from a text that was given is a bad date,
      // hence the look back at the text.
      if ((!low.empty() && !o.filter.closed_from) || (!high.empty() && !o.filter.closed_to))
        return false;
    } else if (!arg.empty() && arg[0] != '-' && o.comp_file.empty()) {
      // Only the first plain name is taken; a second one goes to the last branch and makes the
      // command line bad.
      o.comp_file = std::string(arg);
    } else {
      return false;
    }
  }
  return !o.comp_file.empty();
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "zebmarket: %s\n", what.c_str());
  return 1;
}

// The engine's own words come first when there are any, as they say more than a status number. The
// three statuses of a busy file share one message, since the remedy is the same.
std::string StatusText(Status s, const std::string& refusal) {
  if (!refusal.empty()) return refusal;
  if (s == kFileNotFound) return "no such comp file";
  if (s == kRecordInUse || s == kFileInUse || s == kLockError)
    return "the file is being written by another station; try again in a moment";
  return "record manager status " + std::to_string(s);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = AnswerStandardOption(argc, argv, kProgram)) return *status;
  Options o;
  if (!ParseOptions(argc, argv, o)) return UsageError(kProgram);

  AnalysisInput input;
  SharedFile report_file;
  if (!o.report.empty()) {
    // The report comes before the sales because its appraisal date may supply the year that
    // ReadFileSales needs. `report_file` is declared outside this block and keeps the image mapped
    // while `report` looks into it.
    const MapStatus m = MapReportImage(o.report, 0, MapAccess::kReadOnly, report_file);
    if (m != MapStatus::kOk) return Fail(MapStatusMessage(m, o.report));
    const ConstReportView report = *ReportOf(report_file);
    // A date given with --effective wins over the report's own.
    if (o.effective == 0) o.effective = EffectiveDay(report);
    input.grid = GridComparables(report, 1);
    ReportBuffer stored;
    // A report named without a directory has an empty parent path, so ADDM.DAT is then looked for
    // in the current directory.
    const std::filesystem::path addm = std::filesystem::path(o.report).parent_path() / "ADDM.DAT";
    // The stored comparables are an extra: when ADDM.DAT is missing or cannot be read for this
    // report, the analysis goes on with the report's own.
    if (std::filesystem::exists(addm) && ReadStoredGrid(addm.string(), report, stored) == kOk) {
      const std::vector<GridComparable> more = GridComparables(stored.View(), 4);
      input.grid.insert(input.grid.end(), more.begin(), more.end());
    }
  }
  std::string refusal;
  // 0 while no date is known; the sales are then read a second time below, once they have supplied
  // one.
  const int year = o.effective ? JulianToDate(o.effective).year : 0;
  Status s = ReadFileSales(o.comp_file, o.filter, year, input.sales, &refusal);
  if (s != kOk) return Fail(o.comp_file + ": " + StatusText(s, refusal));
  bool effective_from_sales = false;
  if (o.effective == 0) {
    // The latest closed date among the sales that passed the filter. With no sales it stays 0,
    // there is no second reading, and the heading shows no date.
    for (const Sale& sale : input.sales) o.effective = std::max(o.effective, sale.closed_day);
    effective_from_sales = o.effective > 0;
    if (effective_from_sales) {  // the ages from the year built need the year
      // Emptied first, so that no sale of the first reading is left beside those of the second and
      // counted twice.
      input.sales.clear();
      s = ReadFileSales(o.comp_file, o.filter, JulianToDate(o.effective).year, input.sales,
                        &refusal);
      if (s != kOk) return Fail(o.comp_file + ": " + StatusText(s, refusal));
    }
  }
  input.effective_day = o.effective;
  const Analysis a = Analyze(input);
  // Returns before the heading and tables, so standard output holds the JSON alone and a program
  // can read it whole.
  if (o.json) {
    std::fputs(AnalysisJson(a, input.sales, o.effective).c_str(), stdout);
    return 0;
  }
  std::printf("MARKET ANALYSIS of %s: %zu sales", o.comp_file.c_str(), input.sales.size());
  if (o.effective)
    std::printf(", effective date %s%s", DayText(o.effective).c_str(),
                effective_from_sales ? " (the latest closed date)" : "");
  std::printf("\n\n");
  for (const std::string& line : AllTables(a, input.sales)) std::printf("%s\n", line.c_str());
  // A write that failed, as on a full disk, turns the exit status to 1 although the analysis
  // itself succeeded.
  return std::ferror(stdout) ? 1 : 0;
}
