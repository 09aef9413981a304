/*
 * Turns a stream of CSV bytes into records of CP437 fields. Next takes whole lines, first those
 * given back earlier and then fresh ones, and ParseText splits them, carrying the open quote and
 * the unfinished field from line to line. When a quote does not work out, the lines after the
 * first go back into the queue. Fields are converted last, so splitting works on the raw bytes.
 */
#include "market/comps/csv_reader.h"

#include <algorithm>

#include "platform/console/cp437.h"

namespace zeb::comps {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kChunk = 64 * 1024;

// Adds the fields of `text` to `fields`, the last one still open in
// `field`; `quoted` says whether a quote is open, at the start and after.
void ParseText(std::string_view text, bool& quoted, std::string& field,
               std::vector<std::string>& fields) {
  // Given a,"b ""c"", d this adds the field a, leaves b "c", d in `field` and `quoted` true, so
  // the next line can carry on from there.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c == '\t' ? ' ' : c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
    } else {
      field += c == '\t' ? ' ' : c;
    }
  }
}

}  // namespace

std::string CsvReader::ToCp437(const std::string& raw) const {
  if (!latin1_) return Utf8ToCp437(raw);
  std::string utf8;
  // A Latin-1 byte is its own code point, E9 being U+00E9; read as a signed char it would turn
  // negative and give a wrong one.
  for (unsigned char c : raw) AppendUtf8(utf8, char32_t(c));
  return Utf8ToCp437(utf8);
}

bool CsvReader::ReadLine(Line& line) {
  std::streambuf* buf = in_.rdbuf();
  line.text.clear();
  int c = buf->sbumpc();
  if (c == EOF) return false;
  for (; c != EOF; c = buf->sbumpc()) {
    ++bytes_;
    if (c == '\n') break;
    if (c == '\r') {
      if (buf->sgetc() == '\n') {
        buf->sbumpc();
        ++bytes_;
      }
      break;
    }
    line.text += char(c);
  }
  line.number = ++line_;
  if (!started_) {
    started_ = true;
    if (line.text.starts_with(kByteOrderMark)) line.text.erase(0, kByteOrderMark.size());
  }
  return true;
}

bool CsvReader::TakeLine(Line& line) {
  // Lines given back keep their numbers and are not counted again in `line_` or `bytes_`.
  if (again_.empty()) return ReadLine(line);
  line = std::move(again_.front());
  again_.pop_front();
  return true;
}

bool CsvReader::Next(std::vector<std::string>& fields, int64_t& line, size_t width) {
  fields.clear();
  unclosed_ = false;
  Line first;
  if (!TakeLine(first)) return false;
  line = first.number;
  std::string field;
  bool quoted = false;
  ParseText(first.text, quoted, field, fields);
  std::vector<Line> spanned;  // the lines an open quote took after the first
  while (quoted && !unclosed_) {
    Line next;
    // The limit is tested first: a line taken and then refused would be in neither `spanned` nor
    // the queue, and so be lost.
    if (spanned.size() >= kMaxSpannedLines || !TakeLine(next)) {
      unclosed_ = true;
      break;
    }
    field += ' ';
    spanned.push_back(std::move(next));
    ParseText(spanned.back().text, quoted, field, fields);
  }
  fields.push_back(std::move(field));
  if (!spanned.empty() && width > 0 && fields.size() != width) unclosed_ = true;
  if (unclosed_) {
    // Pushing from the last line to the first leaves the queue in file order, ahead of lines still
    // waiting there.
    for (auto it = spanned.rbegin(); it != spanned.rend(); ++it) again_.push_front(std::move(*it));
    fields.clear();
    field.clear();
    quoted = false;
    ParseText(first.text, quoted, field, fields);
    fields.push_back(std::move(field));
  }
  for (std::string& f : fields) f = ToCp437(f);
  return true;
}

bool LooksLikeUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // `n` is the number of continuation bytes the lead byte calls for, 9 marking a byte that
    // cannot lead. Latin-1 E9 before a comma asks for 2, finds none and gives false.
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

SampledInput::SampledInput(std::string sample, std::streambuf* rest)
    : buffer_(std::move(sample)), rest_(rest) {
  setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
}

SampledInput::int_type SampledInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  buffer_.resize(std::max(buffer_.size(), kChunk));
  const std::streamsize n = rest_->sgetn(buffer_.data(), std::streamsize(buffer_.size()));
  if (n <= 0) return traits_type::eof();
  // The resize may have moved the buffer, so the read pointers are set anew.
  setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
  return traits_type::to_int_type(*gptr());
}

}  // namespace zeb::comps
