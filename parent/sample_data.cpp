// The set is written in dependency order: the settings, the report and its
// merge lines, then the keyed files.
#include "parent/sample_data.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <utility>

#include "market/report/file_number_key.h"
#include "market/report/report_image.h"
#include "parent/merge_lines.h"
#include "parent/sample_comments.h"
#include "parent/sample_comps.h"
#include "parent/sample_extended_comments.h"
#include "parent/sample_init_file.h"
#include "parent/sample_laser_files.h"
#include "parent/sample_market.h"
#include "parent/sample_phrases.h"
#include "parent/sample_printer_setup.h"
#include "parent/sample_report.h"

namespace zeb {
namespace {

bool WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.flush();
  return bool(out);
}

bool Fail(std::string& error, const std::string& what) {
  error = what;
  return false;
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(uint8_t(c)));
  return text;
}

// The files of the set that `dir` holds already, as they are named there.
std::vector<std::string> ExistingSampleFiles(const std::string& dir) {
  std::set<std::string> names;
  for (const std::string& name : SampleFileNames()) names.insert(Upper(name));
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (names.count(Upper(name))) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::vector<std::string> SampleFileNames() {
  std::vector<std::string> names = {"ZEBINIT.DAT",     kSampleReportFile, kSamplePhraseFile,
                                    kSecondReportFile, kSecondPhraseFile, "merge.dat",
                                    "ZEBCOMPS.DAT",    "ZEBCOMNT.DAT",    "ZEBPSU.DAT",
                                    "ADDM.DAT"};
  for (std::string& name : SampleLaserFileNames()) names.push_back(std::move(name));
  return names;
}

bool MakeSampleData(const std::string& dir, const SampleOptions& options, std::string& error) {
  if (options.comps < 0) return Fail(error, "the number of comps cannot be negative");
  if (!options.force) {
    if (const std::vector<std::string> found = ExistingSampleFiles(dir); !found.empty()) {
      std::string list;
      for (const std::string& name : found) list += (list.empty() ? "" : ", ") + name;
      return Fail(error, dir + " already holds " + list +
                             ": the sample set would replace them (--force replaces them)");
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return Fail(error, dir + ": " + ec.message());
  const auto in_dir = [&](const char* name) { return dir + "/" + name; };

  if (!WriteBytes(in_dir("ZEBINIT.DAT"), SampleInitFile()))
    return Fail(error, in_dir("ZEBINIT.DAT") + ": cannot be written");
  ReportBuffer report;
  FillSampleReport(report.View());
  if (!WriteBytes(in_dir(kSampleReportFile), report.Bytes()))
    return Fail(error, in_dir(kSampleReportFile) + ": cannot be written");
  if (!WriteBytes(in_dir(kSamplePhraseFile), SamplePhraseTable()))
    return Fail(error, in_dir(kSamplePhraseFile) + ": cannot be written");
  ReportBuffer second;
  FillSecondSampleReport(report.View(), second.View());
  if (!WriteBytes(in_dir(kSecondReportFile), second.Bytes()))
    return Fail(error, in_dir(kSecondReportFile) + ": cannot be written");
  if (!WriteBytes(in_dir(kSecondPhraseFile), SamplePhraseTable()))
    return Fail(error, in_dir(kSecondPhraseFile) + ": cannot be written");
  if (!WriteMergeFile(report.View(), in_dir("merge.dat")))
    return Fail(error, in_dir("merge.dat") + ": cannot be written");
  if (!WriteSampleLaserFiles(dir)) return Fail(error, dir + ": laser files cannot be written");

  if (Status s = WriteSampleComps(in_dir("ZEBCOMPS.DAT"), options.comps, options.seed); s != kOk)
    return Fail(error, in_dir("ZEBCOMPS.DAT") + ": record manager status " + std::to_string(s));
  if (Status s = WriteSampleComments(in_dir("ZEBCOMNT.DAT")); s != kOk)
    return Fail(error, in_dir("ZEBCOMNT.DAT") + ": record manager status " + std::to_string(s));
  if (Status s = WriteSampleExtendedComments(in_dir("ADDM.DAT"), FileNumberKey(report.View()));
      s != kOk)
    return Fail(error, in_dir("ADDM.DAT") + ": record manager status " + std::to_string(s));
  if (Status s = WriteSampleMarketReport(dir, report.View()); s != kOk)
    return Fail(error, in_dir("ADDM.DAT") + ": record manager status " + std::to_string(s));
  if (Status s = WriteSamplePrinterSetup(in_dir("ZEBPSU.DAT")); s != kOk)
    return Fail(error, in_dir("ZEBPSU.DAT") + ": record manager status " + std::to_string(s));
  return true;
}

}  // namespace zeb
