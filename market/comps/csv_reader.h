// Reading a CSV export: records of fields split at commas, fields in double
// quotes may hold commas, line breaks and doubled quotes; lines end in LF,
// CR LF or CR alone (older spreadsheet exports). Line breaks and tabs inside
// a field become blanks. The text is UTF-8 (with or without a byte-order
// mark) or, when it is not valid UTF-8, Latin-1; fields come out in CP437,
// as the comp file stores text.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

namespace zeb::comps {

class CsvReader {
 public:
  // `in` must outlive the reader; `latin1` says how to read bytes that are
  // not UTF-8 (LooksLikeUtf8 of the file decides).
  CsvReader(std::istream& in, bool latin1) : in_(in), latin1_(latin1) {}

  // The next record, false at the end of the input. `line` becomes the
  // 1-based line the record starts on. A quoted field may run on over the
  // following lines; when it never closes, runs over more than
  // kMaxSpannedLines lines, or closes into a record of other than `width`
  // fields (any number when `width` is 0), the record is only its first
  // line (the quote running to that line's end), UnclosedQuote() says so,
  // and the lines after it are read again as records of their own.
  bool Next(std::vector<std::string>& fields, int64_t& line, size_t width = 0);

  // Whether the record Next gave last had a quote left open.
  bool UnclosedQuote() const { return unclosed_; }

  // Bytes consumed so far (for a progress bar).
  int64_t BytesRead() const { return bytes_; }

  static constexpr size_t kMaxSpannedLines = 100;

 private:
  struct Line {
    int64_t number = 0;
    std::string text;
  };
  bool ReadLine(Line& line);
  bool TakeLine(Line& line);
  std::string ToCp437(const std::string& raw) const;

  std::istream& in_;
  bool latin1_;
  bool started_ = false;
  bool unclosed_ = false;
  int64_t line_ = 0;
  int64_t bytes_ = 0;
  std::deque<Line> again_;  // lines given back by a quote that did not close
};

// Whether `sample` is valid UTF-8 (an incomplete sequence at its very end
// counts as valid: the sample may cut a character).
bool LooksLikeUtf8(const std::string& sample);

// An input that gives `sample` (the bytes already read from `rest` to tell
// the encoding) and then what `rest` still holds: a pipe cannot seek back.
class SampledInput : public std::streambuf {
 public:
  SampledInput(std::string sample, std::streambuf* rest);

 protected:
  int_type underflow() override;

 private:
  std::string buffer_;
  std::streambuf* rest_;
};

}  // namespace zeb::comps
