// Text scanning, trimming and cutting.
#include "kit/screen/text_utils.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "platform/dos/dos_names.h"

namespace zeb {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsTrimmed(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

char FoldCase(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch + 32) : ch; }

}  // namespace

// Without a NUL, find gives npos and substr takes the whole text.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string NumericText(std::string_view text) {
  // The limit counts scanned characters, so skipped commas and blanks use it up too.
  text = UpToNul(text).substr(0, 32);
  std::string number;
  bool digit_seen = false, sign_seen = false, point_seen = false;
  for (const char ch : text) {
    if (IsDigit(ch)) {
      number += ch;
      digit_seen = true;
    } else if (ch == '-' || ch == '+') {
      // A second sign ends the scan: "--5" gives "-". A first sign after digits is still kept, so
      // "5-" gives "5-", and LeadingNumber then stops before it.
      if (sign_seen) break;
      sign_seen = true;
      number += ch;
    } else if (ch == '.') {
      if (point_seen) break;
      point_seen = true;
      number += ch;
    } else if (ch == ',') {
      continue;
    } else if ((ch == '$' || ch == ' ' || ch == '_') && !digit_seen) {
      continue;
    } else {
      break;
    }
  }
  return number;
}

int64_t LeadingNumber(std::string_view text) {
  size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) at = 1;
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    const int digit = text[at] - '0';
    // Tests before multiplying, so the product cannot overflow. Once at kLimit the value stays
    // there, because kLimit exceeds the bound for every further digit.
    value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
  }
  return negative ? -value : value;
}

bool IsNumberText(std::string_view text) {
  const std::string t = Trim(UpToNul(text));
  size_t at = 0;
  const auto skip = [&](char c) {
    if (at < t.size() && t[at] == c) ++at;
  };
  skip('$');
  if (at < t.size() && (t[at] == '-' || t[at] == '+')) ++at;
  // Allows "$" on one side of the sign only: "-$135" passes here, while in "$-$5" the second "$"
  // is left for the loop, which rejects it.
  if (at == 0 || t[0] != '$') skip('$');
  bool digit = false, point = false;
  for (; at < t.size(); ++at) {
    const char c = t[at];
    if (IsDigit(c)) digit = true;
    else if (c == '.' && !point) point = true;
    else if (c != ',' || point || !digit) return false;
  }
  return digit;
}

int FindNoCase(std::string_view text, std::string_view pattern) {
  text = UpToNul(text);
  pattern = UpToNul(pattern);
  if (text.size() < pattern.size()) return 0;
  for (size_t at = 0; at + pattern.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < pattern.size() && FoldCase(text[at + i]) == FoldCase(pattern[i])) ++i;
    if (i == pattern.size()) return int(at + 1);
  }
  return 0;
}

std::string Trim(std::string_view text) {
  // Cutting at the NUL comes first, so blanks just before it count as trailing ones.
  text = UpToNul(text);
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string SubText(std::string_view text, int start, int length) {
  text = UpToNul(text);
  // Clamps before the cast; a negative start would otherwise become a huge size_t.
  const size_t from = size_t(std::max(start, 1) - 1);
  if (from >= text.size() || length <= 0) return {};
  return std::string(text.substr(from, size_t(std::min(length, 99))));
}

std::string NextTextChunk(std::string_view text, int width) {
  text = UpToNul(text);
  // The position between calls lives in the shared setting, so a caller zeroes it before the first
  // chunk and keeps line edits, which also write it, out of the sequence.
  int& offset = settings().CursorOffset;
  const size_t start = std::min(size_t(std::max(offset, 0)), text.size());
  if (width <= 0) return {};
  std::string chunk(text.substr(start, size_t(width)));
  size_t next = start + chunk.size();
  // Only a full chunk with text after it can split a word. For "the quick brown fox" at width 12
  // the cut "the quick br" falls back to the blank at index 9, giving "the quick" and offset 10.
  // At width 3, "qui" has no blank and is cut mid-word.
  if (chunk.size() == size_t(width) && next < text.size()) {
    if (text[next] == ' ') {
      ++next;
    } else if (chunk.back() != ' ') {
      const size_t blank = chunk.rfind(' ');
      if (blank != std::string::npos) {
        chunk.resize(blank);
        next = start + blank + 1;
      }
    }
  }
  offset = int(next);
  return chunk;
}

std::string RightJustifyNumber(std::string_view text, int width) {
  const std::string trimmed = Trim(text).substr(0, 99);
  // An empty text counts as digits only, which makes no difference: either type fills the width
  // with blanks.
  const bool digits = std::all_of(trimmed.begin(), trimmed.end(), IsDigit);
  return FormatField(trimmed, width, digits ? kRightText : kLeftText, ' ');
}

bool FileExists(std::string_view dos_name) {
  if (!DosFileExists(dos_name)) return false;
  // Opening with "rb" proves the file readable and never creates it.
  std::FILE* file = std::fopen(HostPath(dos_name).c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace zeb
