/*
 * Turns a search specification into a range of one index and tells when a scan has left it.
 * ChooseScan takes the first criterion that has a key and builds the low and high key images;
 * KeyPastEnd compares a key with the high image, looking only at the parts its mode calls for.
 * MatchComp tests the record itself. The mode number ties the three together and must be passed on
 * unchanged.
 */
#include "market/comps/search_spec.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "kit/screen/text_utils.h"
#include "market/comps/comp_matcher.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb::comps {
namespace {

// Sorts after letters and digits, so "oak" filled with it ends a range that holds both "OAKWOOD"
// and "oak hills".
constexpr char kHighFill = char(0xFE);
constexpr int32_t kNoHighPrice = 99'999'999, kNoHighNumber = 9'999'999;
// DateValue reads this as a date in year 15258, so a range without a maximum stays open.
constexpr uint32_t kNoHighDate = 999'999'999;

std::string Filled(std::string_view text, size_t width, char fill) {
  std::string out(text.substr(0, width));
  out.resize(width, fill);
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Int32Image(int32_t value) {
  std::array<uint8_t, 4> bytes;
  StoreI32(bytes.data(), value);
  return std::string(bytes.begin(), bytes.end());
}

std::string DateImage(const DateRecord& d) {
  return std::string{char(d.day), char(d.month), char(d.year & 0xFF), char(d.year >> 8)};
}

// Texts compared byte by byte as unsigned, without regard to case.
int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = std::toupper(static_cast<unsigned char>(a[i]));
    const int y = std::toupper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The image starts with the day, so comparing bytes would sort by day first. Weighing the year by
// 65536 and the month by 256 gives a number in calendar order; an image shorter than four bytes
// counts as 0.
uint32_t DateValue(std::string_view image) {
  if (image.size() < 4) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(image.data());
  return uint32_t(LoadU16(p + 2)) * 65536u + uint32_t(p[1]) * 256u + p[0];
}

bool HasYear(const DateRecord& d) { return d.year != 0; }

}  // namespace

// The order of the tests is the priority: a filled ID from wins over a map, a map over a
// neighborhood, and so on down to the physical scan. ID to alone selects nothing.
Scan ChooseScan(const SearchSpec& spec) {
  Scan scan;
  if (!Trim(spec.id_from).empty()) {
    scan.key = 0;
    scan.mode = 0;
    scan.low = RightJustifyNumber(spec.id_from, kId.width);
    scan.high = Trim(spec.id_to).empty() ? scan.low : RightJustifyNumber(spec.id_to, kId.width);
    return scan;
  }
  const std::string map = Trim(spec.map);
  const int32_t price_high = spec.price_max == 0 ? kNoHighPrice : spec.price_max;
  if (!map.empty() && map.back() == '*') {
    const std::string prefix = map.substr(0, map.size() - 1);
    scan.key = 1;
    scan.mode = 4;
    // The range alone does not bound the price: with "12-3*" and a minimum of 85000, "12-30" at
    // 70000 still sorts between low and high.
    scan.low = Filled(prefix, kMapReference.width, ' ') + Int32Image(spec.price_min);
    scan.high = Filled(prefix, kMapReference.width, kHighFill) + Int32Image(price_high);
    return scan;
  }
  if (!map.empty()) {
    scan.key = 1;
    scan.mode = 1;
    // A digits-only map is stored right-justified, so "123" must be padded alike or it would miss
    // its key.
    const std::string text = RightJustifyNumber(map, kMapReference.width);
    scan.low = text + Int32Image(spec.price_min);
    scan.high = text + Int32Image(price_high);
    return scan;
  }
  const std::string neighborhood = Trim(spec.neighborhood);
  if (!neighborhood.empty()) {
    scan.key = 2;
    scan.mode = 2;
    scan.low = Filled(neighborhood, kNeighborhood.width, ' ');
    scan.high = Filled(neighborhood, kNeighborhood.width, kHighFill);
    return scan;
  }
  const std::string street = Trim(spec.street_name);
  if (!street.empty()) {
    scan.key = 3;
    scan.mode = 3;
    scan.low = Filled(street, kStreetName.width, ' ') + Int32Image(spec.street_number);
    scan.high = Filled(Upper(street), kStreetName.width, kHighFill) +
                Int32Image(spec.street_number != 0 ? spec.street_number : kNoHighNumber);
    return scan;
  }
  const auto date_scan = [&](int key, const DateRecord& min, const DateRecord& max) {
    scan.key = key;
    scan.mode = 5;
    scan.low = DateImage(min);
    if (HasYear(max)) scan.high = DateImage(max);
    else scan.high = Int32Image(int32_t(kNoHighDate));
    return scan;
  };
  if (HasYear(spec.modified_min)) return date_scan(4, spec.modified_min, spec.modified_max);
  if (HasYear(spec.system_min)) return date_scan(5, spec.system_min, spec.system_max);
  scan.physical = true;
  scan.low = std::string(kId.width, ' ');
  scan.high = std::string(kId.width, kHighFill);
  return scan;
}

int KeyPastEnd(std::string_view key, std::string_view high, int mode) {
  const auto part = [](std::string_view text, size_t from, size_t n) {
    // substr throws when it starts past the end, so a short image yields an empty part instead.
    return from >= text.size() ? std::string_view() : text.substr(from, n);
  };
  switch (mode) {
    case 0:
      return CompareNoCase(part(key, 0, kId.width), part(high, 0, kId.width)) > 0;
    case 1: {
      const int c = CompareNoCase(part(key, 0, kMapReference.width), part(high, 0, kMapReference.width));
      if (c > 0) return 1;
      // Mode 1 puts the same map in low and high, so within the range the price decides. Its
      // low-byte-first bytes do not sort as text, hence LoadI32.
      const std::string_view k = part(key, kMapReference.width, 4), h = part(high, kMapReference.width, 4);
      if (k.size() < 4 || h.size() < 4) return 0;
      return LoadI32(reinterpret_cast<const uint8_t*>(k.data())) >
             LoadI32(reinterpret_cast<const uint8_t*>(h.data()));
    }
    case 2:
      return CompareNoCase(part(key, 0, kNeighborhood.width), part(high, 0, kNeighborhood.width)) > 0;
    case 3:
      return CompareNoCase(part(key, 0, kStreetName.width), part(high, 0, kStreetName.width)) > 0;
    case 4:
      // The price is left out: after "12-3" at 120000 comes "12-30" at 70000, which a search up to
      // 100000 must still reach.
      return CompareNoCase(part(key, 0, kMapReference.width), part(high, 0, kMapReference.width)) > 0;
    case 5:
      // An equal date is not past the end, so the maximum day is included.
      return DateValue(key) > DateValue(high);
    default:
      return 0;
  }
}

int MatchComp(const CompRecord& record, const SearchSpec& spec, int mode, int current_year) {
  return CompMatcher(spec, mode, current_year).Matches(record) ? 1 : 0;
}

}  // namespace zeb::comps
