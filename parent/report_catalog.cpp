// Listing the report files of a data directory.
#include "parent/report_catalog.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "market/report/report_fields.h"
#include "market/report/report_image.h"
#include "platform/dos/data_file.h"
#include "platform/dos/dos_names.h"
#include "parent/parent_fields.h"

namespace zeb {
namespace {

// Five characters is the shortest match, as in "a.rpt"; a bare ".RPT" is not listed. The uint8_t
// cast keeps bytes above 127 from reaching toupper as negative values.
bool HasReportExtension(const std::string& name) {
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = char(std::toupper(uint8_t(c)));
  return ext == ".RPT";
}

// The file's kind is checked before it is opened, since opening a FIFO would block. After that the
// entry counts as bad until a whole image has been read, so an early return needs no cleanup.
ReportEntry ReadEntry(const std::string& path) {
  ReportEntry entry;
  entry.path = path;
  const DataFileStatus status = CheckDataFile(path);
  if (status != DataFileStatus::kOk) {
    entry.problem = DataFileProblem(status);
    return entry;
  }
  entry.problem = "not a report image";
  ReportBuffer buffer;
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(buffer.Bytes().data()), kReportSize);
  // Only the first kReportSize bytes are asked for: a longer file passes, a shorter one keeps the
  // problem text set above.
  if (in.gcount() != std::streamsize(kReportSize)) return entry;
  const ConstReportView image = std::as_const(buffer).View();
  entry.file_number = image.Text(report::kFileNumber);
  entry.borrower = image.Text(parent::kBorrower);
  entry.address = image.Text(report::kSubjectAddress);
  entry.readable = true;
  entry.problem.clear();
  return entry;
}

}  // namespace

std::string PhraseTablePath(const std::string& report_path) {
  const size_t slash = report_path.rfind('/');
  const size_t dot = report_path.rfind('.');
  // A dot counts only after the last slash. In "dir.x/NOEXT" the dot is at 3 and the slash at 5,
  // so .PHR is appended to the whole path.
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return HostPath((has_extension ? report_path.substr(0, dot) : report_path) + ".PHR");
}

std::vector<ReportEntry> ListReports(const std::string& dir, std::string& error) {
  std::vector<ReportEntry> reports;
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    error = "cannot read the data directory " + dir + ": " + std::strerror(errno);
    return reports;
  }
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d))
    if (HasReportExtension(e->d_name)) names.push_back(e->d_name);
  ::closedir(d);
  // readdir promises no order. The sort compares bytes, so upper-case names come before lower-case
  // ones.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    reports.push_back(ReadEntry(dir == "." ? name : dir + "/" + name));
  return reports;
}

}  // namespace zeb
