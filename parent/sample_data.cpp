// The set is written in dependency order: the settings, the report and its
// merge lines, then the keyed files.
#include "parent/sample_data.h"

#include <filesystem>
#include <fstream>
#include <span>

#include "market/report/report_image.h"
#include "parent/merge_lines.h"
#include "parent/sample_comments.h"
#include "parent/sample_comps.h"
#include "parent/sample_init_file.h"
#include "parent/sample_laser_files.h"
#include "parent/sample_market.h"
#include "parent/sample_phrases.h"
#include "parent/sample_report.h"

namespace zeb {
namespace {

// The flush comes before the test because a full disk may show only when the buffer is written
// out. If the file could not be opened, the stream is already failed and the result is false too.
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

}  // namespace

// Stops at the first failure and leaves the files written so far in place. The options are checked
// before the directory is touched.
bool MakeSampleData(const std::string& dir, const SampleOptions& options, std::string& error) {
  if (options.comps < 0) return Fail(error, "the number of comps cannot be negative");
  std::error_code ec;
  // A directory that already exists is not an error; with ec passed, a failure is reported there
  // and not thrown.
  std::filesystem::create_directories(dir, ec);
  if (ec) return Fail(error, dir + ": " + ec.message());
  const auto in_dir = [&](const char* name) { return dir + "/" + name; };

  if (!WriteBytes(in_dir("ZEBINIT.DAT"), SampleInitFile()))
    return Fail(error, in_dir("ZEBINIT.DAT") + ": cannot be written");
  // Filled once and used to the end: the second report, the merge lines and the market report all
  // read from it, so it must come before them.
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
  // The result is a plain bool for a group of files, so the message can name only the directory.
  if (!WriteSampleLaserFiles(dir)) return Fail(error, dir + ": laser files cannot be written");

  if (Status s = WriteSampleComps(in_dir("ZEBCOMPS.DAT"), options.comps, options.seed); s != kOk)
    return Fail(error, in_dir("ZEBCOMPS.DAT") + ": record manager status " + std::to_string(s));
  if (Status s = WriteSampleComments(in_dir("ZEBCOMNT.DAT")); s != kOk)
    return Fail(error, in_dir("ZEBCOMNT.DAT") + ": record manager status " + std::to_string(s));
  // Takes the directory, not a file path; the file name appears here only for the message.
  if (Status s = WriteSampleMarketReport(dir, report.View()); s != kOk)
    return Fail(error, in_dir("ADDM.DAT") + ": record manager status " + std::to_string(s));
  return true;
}

}  // namespace zeb
