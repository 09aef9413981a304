/*
 * Parses baths, garage stalls, age and site size out of free text, answering with empty optionals
 * when the text fits no known form. The readers trim the text, and all but ReadBaths lower its
 * case, so words and units are compared in small letters. Those three leave the number work to
 * NumberAt; for ages and sites, what stands where it stopped decides how the number is meant.
 * ReadBaths splits its digits itself, because there the point may separate full from half baths.
 */
#include "market/analysis/field_reading.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace zeb::analysis {
namespace {

constexpr double kSquareFeetPerAcre = 43560.0;

std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A number at `pos` (digits, commas between digits, one decimal point);
// `pos` moves past it. None when no digit starts there.
std::optional<double> NumberAt(std::string_view text, size_t& pos) {
  // Commas are dropped and the digits gathered in a string of their own, which gives strtod the
  // closing zero a string_view may lack: "10,500 sf" collects "10500" and leaves `pos` at the
  // blank. A point or comma with no digit after it ends the number.
  std::string digits;
  bool point = false;
  size_t i = pos;
  while (i < text.size()) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits += c;
    } else if (c == '.' && !point && i + 1 < text.size() && IsDigit(text[i + 1])) {
      digits += c;
      point = true;
    } else if (c == ',' && !digits.empty() && i + 1 < text.size() && IsDigit(text[i + 1])) {
      // thousands separator
    } else {
      break;
    }
    ++i;
  }
  if (digits.empty() || digits == ".") return std::nullopt;
  pos = i;
  return std::strtod(digits.c_str(), nullptr);
}

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// Tests the beginning only, not a word boundary: "sq" also matches "sqft". A text shorter than
// `word` does not match.
bool StartsWithWord(std::string_view lower, std::string_view word) {
  return lower.substr(0, word.size()) == word;
}

}  // namespace

std::optional<double> ReadBaths(std::string_view raw) {
  const std::string_view text = Trim(raw);
  size_t pos = 0;
  if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return std::nullopt;
  // Whole number first, then what follows it decides.
  std::string whole;
  while (pos < text.size() && IsDigit(text[pos])) whole += text[pos++];
  const double full = whole.empty() ? 0 : std::strtod(whole.c_str(), nullptr);
  if (pos == text.size()) return full;
  const char sep = text[pos];
  if ((sep != '.' && sep != '/') || pos + 1 >= text.size()) return std::nullopt;
  ++pos;
  std::string rest;
  while (pos < text.size() && IsDigit(text[pos])) rest += text[pos++];
  if (rest.empty() || Trim(text.substr(pos)).size() != 0) return std::nullopt;
  const int halves = std::atoi(rest.c_str());
  // After a point these three are decimals and other figures count half baths: "2.75" is 2.75, but
  // "2.2" is 2 + 0.5 * 2 = 3.0. After a slash the figure is a count, so "2/5" is refused by the
  // limit of 4.
  if (sep == '.' && rest == "5") return full + 0.5;
  if (sep == '.' && rest == "75") return full + 0.75;
  if (sep == '.' && rest == "25") return full + 0.25;
  if (halves > 4) return std::nullopt;
  return full + 0.5 * halves;
}

std::optional<double> ReadGarageStalls(std::string_view raw) {
  const std::string lower = Lower(Trim(raw));
  if (lower.empty()) return std::nullopt;
  if (lower == "none" || lower == "no" || StartsWithWord(lower, "none ") || lower == "0")
    return 0.0;
  if (StartsWithWord(lower, "single")) return 1.0;
  if (StartsWithWord(lower, "double") || StartsWithWord(lower, "dbl")) return 2.0;
  if (StartsWithWord(lower, "triple")) return 3.0;
  // Searches on to the first digit, so "Att. 2" gives 2. Only whole figures up to 10 count;
  // testing the size before the cast to int keeps the cast in range.
  for (size_t i = 0; i < lower.size(); ++i) {
    if (!IsDigit(lower[i])) continue;
    size_t pos = i;
    const std::optional<double> n = NumberAt(lower, pos);
    if (!n || *n > 10 || *n != double(int(*n))) return std::nullopt;
    return n;
  }
  return std::nullopt;
}

AgeText ReadAge(std::string_view raw) {
  const std::string lower = Lower(Trim(raw));
  AgeText age;
  if (lower.empty()) return age;
  if (StartsWithWord(lower, "new")) {
    age.actual = 0.0;
    return age;
  }
  size_t pos = 0;
  if (IsDigit(lower[0])) {
    age.actual = NumberAt(lower, pos);
    pos = SkipBlanks(lower, pos);
    if (pos < lower.size() && (lower[pos] == '/' || lower[pos] == 'e')) {
      ++pos;
      if (pos < lower.size() && lower[pos] == 'e') ++pos;  // "12/E8"
      pos = SkipBlanks(lower, pos);
      age.effective = NumberAt(lower, pos);
      // Tests for a missing number, not for zero: "12/0" keeps an effective age of 0, while "12/x"
      // loses its 12 as well.
      if (!age.effective) age = {};
    } else if (pos < lower.size() && lower[pos] != 'y') {  // "12 yrs" is fine
      age = {};
    }
  } else if (lower[0] == 'e') {
    pos = SkipBlanks(lower, 1);
    age.effective = NumberAt(lower, pos);
  }
  // One figure above 300 discards both, so a year such as "1985" gives no age.
  if ((age.actual && *age.actual > 300) || (age.effective && *age.effective > 300)) age = {};
  return age;
}

std::optional<double> ReadSiteAcres(std::string_view raw) {
  const std::string lower = Lower(Trim(raw));
  size_t pos = 0;
  if (lower.empty() || !(IsDigit(lower[0]) || lower[0] == '.')) return std::nullopt;
  const std::optional<double> first = NumberAt(lower, pos);
  if (!first || *first <= 0) return std::nullopt;
  pos = SkipBlanks(lower, pos);
  // Two sides: "75 X 140" gives 10,500 square feet, about 0.241 acres. Whatever follows the second
  // side is ignored.
  if (pos < lower.size() && lower[pos] == 'x') {
    pos = SkipBlanks(lower, pos + 1);
    const std::optional<double> second = NumberAt(lower, pos);
    if (!second || *second <= 0) return std::nullopt;
    return *first * *second / kSquareFeetPerAcre;
  }
  const std::string_view unit = std::string_view(lower).substr(pos);
  if (StartsWithWord(unit, "sf") || StartsWithWord(unit, "sq")) return *first / kSquareFeetPerAcre;
  if (StartsWithWord(unit, "ac")) return *first;
  if (!unit.empty() && unit[0] != '/') return std::nullopt;
  // A bare number, or one before a slash: "8712" is 8712 / 43560 = 0.2 acres, while exactly 100
  // stays 100 acres.
  return *first > 100 ? *first / kSquareFeetPerAcre : *first;
}

}  // namespace zeb::analysis
