// The merge table: the lines of merge.dat, the report's data one field per
// line as the parent forms program writes it, numbered from 1. Absent lines
// (beyond the last one read, or after memory ran short) read as empty.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

class MergeTable {
 public:
  static constexpr int kMaxLines = 200;
  // Text characters kept of one line; the rest of a longer line is dropped
  // so that the following lines keep their numbers.
  static constexpr size_t kMaxLineLength = 996;

  // Splits merge.dat's bytes into lines. A line ends at LF; its CR LF (or
  // a lone LF) is removed, and its text ends at a NUL byte. Lines after the
  // 200th are not read.
  static MergeTable Parse(std::istream& in);
  static MergeTable Parse(std::string_view bytes);

  // Reads merge.dat from `host_path`. Returns false when it cannot be opened.
  static bool Read(const std::string& host_path, MergeTable& table);

  // Line n (from 1); empty when absent or out of range.
  std::string_view Line(int n) const;
  // How many lines were stored.
  int LineCount() const { return static_cast<int>(lines_.size()); }

 private:
  std::vector<std::vector<uint8_t>> lines_;
};

}  // namespace zeb
