// The reports of a data directory as the forms program lists them: every
// file named *.RPT (any case) holding an 8742-byte report image at its start,
// each with its phrase table beside it.
#pragma once

#include <string>
#include <vector>

namespace zeb {

struct ReportEntry {
  std::string path;  // the report file, as found in the directory
  std::string file_number;
  std::string borrower;
  std::string address;
  bool readable = false;  // false: listed, not started, for the reason below
  std::string problem;    // "not a report image", "no permission", "not a file"
};

// The phrase table (quick-entry texts per form field) that goes with a
// report: the report's name with the extension .PHR, found case-blind.
std::string PhraseTablePath(const std::string& report_path);

// The reports of `dir`, sorted by file name. An unreadable directory gives
// an empty list and `error` set.
std::vector<ReportEntry> ListReports(const std::string& dir, std::string& error);

}  // namespace zeb
