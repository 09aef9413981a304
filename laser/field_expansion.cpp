// ExpandFields: one scan from left to right, copying as it goes.
#include "laser/field_expansion.h"

#include "kit/screen/text_utils.h"
#include "laser/report_text.h"
#include "laser/text_format.h"

namespace zeb {
namespace {

enum class Reference { kField, kUpper, kData };

struct Prefix {
  std::string_view text;
  Reference reference;
};

// Matching is by exact case, so "@field(3)" stays plain text. No prefix begins another, so their
// order here doesn't matter.
constexpr Prefix kPrefixes[] = {
    {"@FIELD(", Reference::kField},
    {"@TOUPPER(", Reference::kUpper},
    {"@DATA(", Reference::kData},
};

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The number at the start of `text` after blanks, as the C library's
// conversion reads it; saturated to the int64 range.
int64_t ReadNumber(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? 0 : LeadingNumber(text.substr(start));
}

std::string Replacement(Reference reference, int64_t n, const MergeTable& merge,
                        std::span<const uint8_t> report) {
  if (reference == Reference::kData) return ReportText(report, n);
  // The range is checked while n is still 64 bits wide; a huge number cast to int first could turn
  // into a valid line number.
  if (n < 1 || n > MergeTable::kMaxLines) return {};
  std::string_view line = merge.Line(static_cast<int>(n));
  return reference == Reference::kUpper ? ToUpper(line) : std::string(line);
}

const Prefix* PrefixAt(std::string_view text) {
  for (const Prefix& prefix : kPrefixes) {
    if (text.starts_with(prefix.text)) return &prefix;
  }
  return nullptr;
}

}  // namespace

// Inserted text is not scanned again: a merge line that itself holds "@FIELD(2)" appears
// literally.
std::string ExpandFields(std::string_view text, const MergeTable& merge,
                         std::span<const uint8_t> report) {
  std::string result;
  size_t pos = 0;
  while (pos < text.size() && result.size() < kExpandedTextMax) {
    const Prefix* prefix = PrefixAt(text.substr(pos));
    if (prefix == nullptr) {
      result.push_back(text[pos++]);
      continue;
    }
    pos += prefix->text.size();
    int64_t n = ReadNumber(text.substr(pos));
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == ')') ++pos;
    result += Replacement(prefix->reference, n, merge, report);
  }
  // One replacement can overshoot the limit that the loop checks: 150 characters followed by a
  // line of 900 make 1050, cut here to 199.
  if (result.size() > kExpandedTextMax) result.resize(kExpandedTextMax);
  return result;
}

}  // namespace zeb
