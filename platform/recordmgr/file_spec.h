// The file specification of Create, as kept in every file and given back by
// Stat: a 16-byte file block, a 16-byte block per key segment and, when a
// segment uses it, the 265-byte alternate collating sequence block.
//   file block:    0 u16 record length (fixed part), 2 u16 page size,
//                  4 u16 number of keys, 6 unused[4], 10 u16 file flags, 12 reserved[4]
//   segment block: 0 u16 position (from 1), 2 u16 length, 4 u16 key flags,
//                  6 unused[4], 10 u8 extended type, 11 u8 null value, 12 reserved[4]
//   ACS block:     0 u8 ACh, 1 name[8], 9 table[256] (the weight of each byte)
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/recordmgr/codes.h"

namespace zeb {

constexpr size_t kFileBlockSize = 16, kSegmentBlockSize = 16, kAcsBlockSize = 265;
// The most keys a file may have.
constexpr int kMaxKeys = 24;
constexpr uint8_t kAcsSignature = 0xAC;

// File flags.
constexpr uint16_t kVariableLength = 0x0001;
// Key flags (per segment).
constexpr uint16_t kDuplicates = 0x0001, kModifiable = 0x0002, kBinary = 0x0004,
                   kNullKey = 0x0008, kSegmented = 0x0010, kAlternateSequence = 0x0020,
                   kDescending = 0x0040, kExtendedType = 0x0100, kAnySegmentNull = 0x0200;
// Extended key types.
constexpr uint8_t kTypeString = 0, kTypeInteger = 1, kTypeFloat = 2, kTypeDate = 3,
                  kTypeTime = 4, kTypeLogical = 7, kTypeLString = 10, kTypeZString = 11,
                  kTypeUnsigned = 14;

// How a segment's bytes compare; each kind has an image whose memcmp order
// is the key order (key_image.h).
enum class SegmentKind { kString, kZString, kLString, kUnsigned, kSigned, kFloat, kDate, kTime };

struct Segment {
  uint16_t position = 0;  // from 1
  uint16_t length = 0;
  uint16_t flags = 0;
  uint8_t type = 0;  // the extended type byte as given
  uint8_t null_value = 0;
  SegmentKind kind = SegmentKind::kString;
  bool Has(uint16_t flag) const { return (flags & flag) != 0; }
};

struct KeyDef {
  std::vector<Segment> segments;
  int length = 0;  // sum of the segment lengths
  bool duplicates = false;
  bool modifiable = false;
  bool null_all = false;  // left out of the index when every segment is null
  bool null_any = false;  // left out when any segment is null
};

struct FileSpec {
  uint16_t record_length = 0;
  uint16_t page_size = 0;
  uint16_t file_flags = 0;
  std::vector<KeyDef> keys;
  bool has_acs = false;
  std::string acs_name;  // the 8 name bytes as given
  std::array<uint8_t, 256> acs{};
  // The create buffer as given, cut to its blocks; Stat returns it with the
  // counts filled in.
  std::vector<uint8_t> bytes;

  bool Variable() const { return (file_flags & kVariableLength) != 0; }
};

// Checks a Create buffer and reads it into `spec`. Returns kOk, or the
// status of the first fault found (22 short buffer, 24 page size, 26 number
// of keys or segments, 27 key position, 28 record length, 29 key length,
// 45 inconsistent flags, 48 bad collating sequence block, 49 key type).
Status ParseFileSpec(std::span<const uint8_t> buffer, FileSpec& spec);

// Stat's answer: the create buffer with the record count and each key's
// count of distinct values filled in.
std::vector<uint8_t> StatBytes(const FileSpec& spec, uint32_t records,
                               const std::vector<uint32_t>& distinct_values);

}  // namespace zeb
