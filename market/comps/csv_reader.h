// Reading a CSV export: records of fields split at commas, fields in double
// quotes may hold commas, line breaks and doubled quotes; lines end in LF
// or CR LF. The text is UTF-8 (with or without a byte-order mark) or, when
// it is not valid UTF-8, Latin-1; fields come out in CP437, as the comp
// file stores text.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace zeb::comps {

class CsvReader {
 public:
  // `in` must outlive the reader; `latin1` says how to read bytes that are
  // not UTF-8 (LooksLikeUtf8 of the file decides).
  CsvReader(std::istream& in, bool latin1) : in_(in), latin1_(latin1) {}

  // The next record, false at the end of the input. `line` becomes the
  // 1-based line the record starts on. A quote left open runs to the end.
  bool Next(std::vector<std::string>& fields, int64_t& line);

  // Bytes consumed so far (for a progress bar).
  int64_t BytesRead() const { return bytes_; }

 private:
  int Get();
  std::string ToCp437(const std::string& raw) const;

  std::istream& in_;
  bool latin1_;
  bool started_ = false;
  int64_t line_ = 1;
  int64_t bytes_ = 0;
};

// Whether `sample` is valid UTF-8 (an incomplete sequence at its very end
// counts as valid: the sample may cut a character).
bool LooksLikeUtf8(const std::string& sample);

}  // namespace zeb::comps
