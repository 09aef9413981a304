/*
 * Splits a byte stream into records and hands out their fields in CP437. Next pulls the bytes
 * through Get, which counts what is consumed, and passes each finished field to ToCp437. Splitting
 * works on raw bytes and only whole fields are converted, so a multi-byte character is not cut in
 * two.
 */
#include "market/comps/csv_reader.h"

#include "platform/console/cp437.h"

namespace zeb::comps {

int CsvReader::Get() {
  const int c = in_.get();
  if (c != EOF) ++bytes_;
  return c;
}

std::string CsvReader::ToCp437(const std::string& raw) const {
  if (!latin1_) return Utf8ToCp437(raw);
  std::string utf8;
  for (unsigned char c : raw) AppendUtf8(utf8, char32_t(c));
  return Utf8ToCp437(utf8);
}

bool CsvReader::Next(std::vector<std::string>& fields, int64_t& line) {
  fields.clear();
  if (!started_) {
    started_ = true;
    if (in_.peek() == 0xEF) {
      const int a = Get(), b = in_.peek();
      if (b == 0xBB) {
        Get();
        if (in_.peek() == 0xBF) Get();
      } else {
        // Put back and uncounted, since Get below reads and counts this byte again as data.
        in_.putback(char(a));
        --bytes_;
      }
    }
  }
  int c = Get();
  // Only end of input before the first byte ends the records; a blank line still yields one empty
  // field.
  if (c == EOF) return false;
  line = line_;
  std::string field;
  bool quoted = false;
  for (;; c = Get()) {
    if (c == EOF) break;
    if (quoted) {
      if (c == '"') {
        // A doubled quote stands for one, so "a""b" gives a"b; a single one closes the quoted
        // part.
        if (in_.peek() == '"') {
          Get();
          field += '"';
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line_;
        if (c != '\r' || in_.peek() != '\n') field += char(c);
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(ToCp437(field));
      field.clear();
    } else if (c == '\n') {
      ++line_;
      break;
    } else if (c != '\r') {
      field += char(c);
    }
  }
  fields.push_back(ToCp437(field));
  return true;
}

bool LooksLikeUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes and 9 marks an impossible lead byte: 0xE9 >> 4 is 14,
    // so two must follow.
    size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (n == 9 || (n > 0 && c < 0xC2 && n == 1)) return false;
    for (size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return true;
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace zeb::comps
