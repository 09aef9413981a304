// Sort images of key segments: text through the file's collating table,
// numbers most significant byte first with the sign made to sort, dates as
// year, month, day; descending segments complemented.
#include "platform/recordmgr/key_image.h"

#include <algorithm>

namespace zeb {
namespace {

void AppendText(const FileSpec& spec, const Segment& s, const uint8_t* p, size_t n,
                std::string& out) {
  const bool mapped = s.Has(kAlternateSequence) && spec.has_acs;
  for (size_t i = 0; i < n; ++i) out.push_back(char(mapped ? spec.acs[p[i]] : p[i]));
}

void AppendBigEndian(const uint8_t* p, size_t n, std::string& out) {
  for (size_t i = n; i-- > 0;) out.push_back(char(p[i]));
}

void AppendSegment(const FileSpec& spec, const Segment& s, const uint8_t* p, std::string& out) {
  const size_t n = s.length, start = out.size();
  switch (s.kind) {
    case SegmentKind::kString: AppendText(spec, s, p, n, out); break;
    case SegmentKind::kZString: {
      // What follows the terminator must not affect the order: without a table, "AB", 0, "x" and
      // "AB", 0, "y" both give 41 42 00 00. With no terminator all n bytes are text.
      const size_t text = std::find(p, p + n, 0) - p;
      AppendText(spec, s, p, text, out);
      out.append(n - text, '\0');
      break;
    }
    case SegmentKind::kLString: {
      // The content padded, then its length, so a proper prefix sorts first.
      const size_t text = std::min<size_t>(p[0], n - 1);
      AppendText(spec, s, p + 1, text, out);
      out.append(n - 1 - text, '\0');
      out.push_back(char(text));
      break;
    }
    case SegmentKind::kUnsigned: AppendBigEndian(p, n, out); break;
    case SegmentKind::kSigned:
      AppendBigEndian(p, n, out);
      // Turning the sign bit over puts negatives first: in two bytes -1 becomes 7F FF and 1
      // becomes 80 01.
      out[start] = char(uint8_t(out[start]) ^ 0x80);
      break;
    case SegmentKind::kFloat: {
      AppendBigEndian(p, n, out);
      const bool negative = (uint8_t(out[start]) & 0x80) != 0;
      // Among negatives the larger magnitude must sort first, so all bits are turned over;
      // otherwise setting the sign bit is enough. In four bytes -2 gives 3F FF FF FF, -1 gives 40
      // 7F FF FF and 1 gives BF 80 00 00.
      if (negative) {
        for (size_t i = start; i < out.size(); ++i) out[i] = char(~uint8_t(out[i]));
      } else {
        out[start] = char(uint8_t(out[start]) ^ 0x80);
      }
      break;
    }
    case SegmentKind::kDate:  // day, month, year (16 bits)
      out.push_back(char(p[3]));
      out.push_back(char(p[2]));
      out.push_back(char(p[1]));
      out.push_back(char(p[0]));
      break;
    case SegmentKind::kTime:  // hundredths, seconds, minutes, hours
      AppendBigEndian(p, 4, out);
      break;
  }
  // Done last and only from `start`, so earlier segments in `out` keep their own direction.
  if (s.Has(kDescending))
    for (size_t i = start; i < out.size(); ++i) out[i] = char(~uint8_t(out[i]));
}

bool IsNullSegment(const Segment& s, const uint8_t* p) {
  return std::all_of(p, p + s.length, [&](uint8_t b) { return b == s.null_value; });
}

}  // namespace

std::string RawKey(const KeyDef& key, std::span<const uint8_t> record) {
  std::string raw;
  raw.reserve(key.length);
  for (const Segment& s : key.segments)
    raw.append(reinterpret_cast<const char*>(&record[s.position - 1]), s.length);
  return raw;
}

std::string KeyImage(const FileSpec& spec, const KeyDef& key, std::string_view raw) {
  std::string image;
  image.reserve(key.length);
  const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
  // Each segment adds exactly its own length to the image, so the segments of two images of one
  // key line up under memcmp.
  for (const Segment& s : key.segments) {
    AppendSegment(spec, s, p, image);
    p += s.length;
  }
  return image;
}

bool IsNullKey(const KeyDef& key, std::string_view raw) {
  if (!key.null_all && !key.null_any) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
  bool all = true, any = false;
  for (const Segment& s : key.segments) {
    const bool null = IsNullSegment(s, p);
    all = all && null;
    any = any || null;
    p += s.length;
  }
  // When both flags are set null_any decides, as the wider test of the two.
  return key.null_any ? any : all;
}

}  // namespace zeb
