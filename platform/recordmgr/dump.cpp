/*
 * Prints a record-manager file through the same call interface that programs use. DumpFile opens
 * it read-only, fetches the specification with Stat, then alternates a Get with a position query
 * until a status other than kOk ends the loop, and closes the file. These calls share one position
 * block, which carries the place in the file from one to the next, and one data buffer, whose
 * length is set anew before each use.
 */
#include "platform/recordmgr/dump.h"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_manager.h"

namespace zeb {
namespace {

// Pads with zeros to the given number of digits but never cuts: 32 hex in four digits is 0032.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string FlagNames(uint16_t flags) {
  static constexpr std::pair<uint16_t, const char*> kNames[] = {
      {kDuplicates, "duplicates"}, {kModifiable, "modifiable"}, {kBinary, "binary"},
      {kNullKey, "null"},          {kSegmented, "segmented"},   {kAlternateSequence, "ACS"},
      {kDescending, "descending"}, {kExtendedType, "extended"}, {kAnySegmentNull, "any-null"}};
  std::string names;
  for (auto [flag, name] : kNames)
    if (flags & flag) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

const char* KindName(SegmentKind kind) {
  switch (kind) {
    case SegmentKind::kString: return "string";
    case SegmentKind::kZString: return "zstring";
    case SegmentKind::kLString: return "lstring";
    case SegmentKind::kUnsigned: return "unsigned binary";
    case SegmentKind::kSigned: return "integer";
    case SegmentKind::kFloat: return "float";
    case SegmentKind::kDate: return "date";
    case SegmentKind::kTime: return "time";
  }
  return "?";
}

void PrintSpec(const FileSpec& spec, uint32_t records, std::ostream& out) {
  out << "Record length " << spec.record_length
      << (spec.Variable() ? " (fixed part of variable-length records)" : "") << ", page size "
      << spec.page_size << ", file flags " << Hex(spec.file_flags, 4) << "h\n";
  for (size_t k = 0; k < spec.keys.size(); ++k) {
    const KeyDef& key = spec.keys[k];
    out << "Key " << k << " (" << key.length << " bytes)\n";
    for (const Segment& s : key.segments) {
      out << "  position " << s.position << " length " << s.length << " flags "
          << Hex(s.flags, 4) << "h (" << FlagNames(s.flags) << ") " << KindName(s.kind);
      // The null value matters only to segments with one of the null flags, so it is left out for
      // the others.
      if (s.Has(kNullKey) || s.Has(kAnySegmentNull)) out << " null value " << Hex(s.null_value, 2) << "h";
      out << "\n";
    }
  }
  out << "Collating sequence: " << (spec.has_acs ? spec.acs_name : "none") << "\n";
  out << "Records: " << records << "\n";
}

void PrintRecord(int n, uint32_t position, std::span<const uint8_t> data, std::ostream& out) {
  out << "\nRecord " << n << " at position " << position << ", " << data.size() << " bytes\n";
  for (size_t at = 0; at < data.size(); at += 16) {
    std::string hex, text;
    // Runs the full 16 columns even on a short last line, padding with three blanks a byte so that
    // the text column lines up. An 18-byte record gets a second line, 0010, with two bytes and 14
    // blanks.
    for (size_t i = at; i < at + 16; ++i) {
      hex += i < data.size() ? Hex(data[i], 2) + " " : "   ";
      // Only printable ASCII is shown as itself; other bytes become a dot, so control codes can't
      // upset the listing.
      if (i < data.size()) text += data[i] >= 0x20 && data[i] < 0x7F ? char(data[i]) : '.';
    }
    out << "  " << Hex(unsigned(at), 4) << "  " << hex << " " << text << "\n";
  }
}

}  // namespace

Status DumpFile(const std::string& path, int key, std::ostream& out) {
  std::array<uint8_t, kPositionBlockSize> block{};
  // The largest size a 16-bit length can state, so a record of any length that fits the call fits
  // here.
  std::vector<uint8_t> data(0xFFFF), key_buffer(256);
  // The closing zero is made part of the string so that it is counted in the name's size.
  std::string name = path + '\0';
  uint16_t length = 0;
  Status s = RecordManagerCall(kOpen, block, data, length,
                               {reinterpret_cast<uint8_t*>(name.data()), name.size()}, kOpenReadOnly);
  if (s != kOk) return s;
  // The length works both ways: it goes in as the room in the buffer and comes back as the number
  // of bytes delivered. It must be reset before each call that fills the buffer, or the last
  // record's size would limit the next.
  length = uint16_t(data.size());
  s = RecordManagerCall(kStat, block, data, length, key_buffer, 0);
  FileSpec spec;
  // Each check runs only while the status is still kOk, so the first failure is the one returned.
  // Nothing is printed until they have passed, yet the close at the end still takes place.
  if (s == kOk && ParseFileSpec({data.data(), length}, spec) != kOk) s = kIoError;
  if (s == kOk && key >= int(spec.keys.size())) s = kInvalidKeyNumber;
  if (s == kOk) {
    out << "File " << path << "\n";
    PrintSpec(spec, LoadU32(&data[6]), out);
    out << "Order: " << (key < 0 ? "physical" : "key " + std::to_string(key)) << "\n";
    const int first = key < 0 ? kStepFirst : kGetFirst, next = key < 0 ? kStepNext : kGetNext;
    int n = 0;
    // The first round uses the First operation and later ones the Next. There is no end test here,
    // as the status of the read ends the loop.
    for (int op = first;; op = next) {
      length = uint16_t(data.size());
      s = RecordManagerCall(op, block, data, length, key_buffer, std::max(key, 0));
      if (s != kOk) break;
      // Copied out because the position query below writes its four-byte answer into the same
      // buffer.
      const std::vector<uint8_t> record(data.begin(), data.begin() + length);
      uint16_t position_length = 4;
      RecordManagerCall(kGetPosition, block, data, position_length, key_buffer, 0);
      PrintRecord(++n, LoadU32(data.data()), record, out);
    }
    // Running off the end is the normal finish, so it becomes kOk, while another status is passed
    // on after the records already printed.
    if (s == kEndOfFile) s = kOk;
  }
  uint16_t none = 0;
  // Reached on each path after a successful open. Its own status is dropped so that the one from
  // the listing is returned.
  RecordManagerCall(kClose, block, {}, none, key_buffer, 0);
  return s;
}

}  // namespace zeb
