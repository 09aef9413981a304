// The reports of a data directory as the forms program lists them: every
// file named *.RPT (any case) holding an 8742-byte report image at its start.
#pragma once

#include <string>
#include <vector>

namespace zeb {

// The forms program's phrase table (quick-entry texts per form field), one
// file for all the reports of a data directory.
constexpr const char* kPhraseTableFile = "ZEBPHRAS.DAT";

struct ReportEntry {
  std::string path;  // the report file, as found in the directory
  std::string file_number;
  std::string borrower;
  std::string address;
  bool readable = false;  // false: too short or unreadable; listed, not started
};

// The reports of `dir`, sorted by file name. An unreadable directory gives
// an empty list and `error` set.
std::vector<ReportEntry> ListReports(const std::string& dir, std::string& error);

}  // namespace zeb
