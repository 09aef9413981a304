// CP437 <-> Unicode, by one 256-entry table and its reverse search.
#include "platform/console/cp437.h"

#include <array>
#include <unordered_map>

namespace zeb {
namespace {

constexpr char32_t kGlyphs[256] = {
#include "platform/console/cp437_table.inc"
};

// Built on the first call and shared afterwards.
const std::unordered_map<char32_t, uint8_t>& ByteOfGlyph() {
  static const std::unordered_map<char32_t, uint8_t> map = [] {
    std::unordered_map<char32_t, uint8_t> m;
    // Counting down lets the lowest byte win if two share a glyph. Byte 0 is left out, so a lookup
    // never yields it.
    for (int b = 255; b >= 1; --b) m[kGlyphs[b]] = uint8_t(b);
    return m;
  }();
  return map;
}

}  // namespace

char32_t Cp437Glyph(uint8_t byte) { return kGlyphs[byte]; }

// The lead byte tells the length and each later byte carries six bits: U+2502 becomes E2 94 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // A plain char may be signed; without the cast, bytes from 80h up could index before the table.
  for (char b : bytes) AppendUtf8(out, kGlyphs[uint8_t(b)]);
  return out;
}

uint8_t Cp437FromUtf8(std::string_view s, size_t& used) {
  // Bad input takes one byte, so callers that loop always move on.
  used = s.empty() ? 0 : 1;
  if (s.empty()) return 0;
  const uint8_t lead = uint8_t(s[0]);
  if (lead < 0x80) return lead;
  // A stray continuation byte (80h-BFh) gets length 0 and is refused below.
  size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (len == 0 || s.size() < len) return '?';
  // Keeps the lead's payload bits: for length 3 the mask is 7Fh >> 3 = 0Fh.
  char32_t c = lead & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    const uint8_t b = uint8_t(s[i]);
    // `used` is still 1 here, so the bytes after the lead are decoded afresh.
    if ((b & 0xC0) != 0x80) return '?';
    c = (c << 6) | (b & 0x3F);
  }
  // Set before the lookup: a well-formed character without a CP437 byte gives one '?', not one for
  // each of its bytes.
  used = len;
  auto it = ByteOfGlyph().find(c);
  return it == ByteOfGlyph().end() ? '?' : it->second;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  size_t used = 0;
  while (!utf8.empty()) {
    out += char(Cp437FromUtf8(utf8, used));
    utf8.remove_prefix(used);
  }
  return out;
}

}  // namespace zeb
