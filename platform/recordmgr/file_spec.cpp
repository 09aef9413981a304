// Validation of Create buffers; the limits are those of the classic record
// manager, so a buffer it refused is refused here with the same status.
#include "platform/recordmgr/file_spec.h"

#include <algorithm>

#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

// kMaxSegments is counted over the whole file, not per key. kMaxKeyLength bounds each segment and
// also the sum of a key's segments.
constexpr int kMaxSegments = 24, kMaxKeyLength = 255;
constexpr uint16_t kMinRecordLength = 4, kMaxRecordLength = 4088;

// The kind of a segment, or false when the type or its length is not allowed.
Status ClassifySegment(Segment& s) {
  const uint16_t len = s.length;
  // Without kExtendedType the type byte is not looked at: kBinary alone decides between unsigned
  // and string. Type 99 therefore passes here, but gives kKeyTypeError once the flag is set.
  if (!s.Has(kExtendedType)) {
    if (!s.Has(kBinary)) {
      s.kind = SegmentKind::kString;
      return kOk;
    }
    s.kind = SegmentKind::kUnsigned;
    // Even lengths such as 6 pass here, though the extended integer types below refuse them.
    return len % 2 == 0 ? kOk : kInvalidKeyLength;
  }
  switch (s.type) {
    case kTypeString: s.kind = SegmentKind::kString; return kOk;
    case kTypeZString: s.kind = SegmentKind::kZString; return kOk;
    case kTypeLString: s.kind = SegmentKind::kLString; return len >= 2 ? kOk : kInvalidKeyLength;
    case kTypeInteger:
      s.kind = SegmentKind::kSigned;
      return len == 1 || len == 2 || len == 4 || len == 8 ? kOk : kInvalidKeyLength;
    case kTypeUnsigned:
    case kTypeLogical:
      s.kind = SegmentKind::kUnsigned;
      return len == 1 || len == 2 || len == 4 || len == 8 ? kOk : kInvalidKeyLength;
    case kTypeFloat: s.kind = SegmentKind::kFloat; return len == 4 || len == 8 ? kOk : kInvalidKeyLength;
    case kTypeDate: s.kind = SegmentKind::kDate; return len == 4 ? kOk : kInvalidKeyLength;
    case kTypeTime: s.kind = SegmentKind::kTime; return len == 4 ? kOk : kInvalidKeyLength;
    default: return kKeyTypeError;
  }
}

bool IsText(SegmentKind kind) {
  return kind == SegmentKind::kString || kind == SegmentKind::kZString ||
         kind == SegmentKind::kLString;
}

Segment ReadSegment(const uint8_t* p) {
  Segment s;
  s.position = LoadU16(p);
  s.length = LoadU16(p + 2);
  s.flags = LoadU16(p + 4);
  s.type = p[10];
  s.null_value = p[11];
  return s;
}

Status CheckSegment(Segment& s, uint16_t record_length) {
  if (s.length == 0 || s.length > kMaxKeyLength) return kInvalidKeyLength;
  // Positions count from 1: position 5 with length 4 covers bytes 5 to 8 and needs a record length
  // of at least 8. The sum is done in int, so a position near 65535 cannot wrap. RawKey indexes
  // the record without a test of its own and relies on this one.
  if (s.position < 1 || s.position + s.length - 1 > record_length) return kInvalidKeyPosition;
  if (Status st = ClassifySegment(s); st != kOk) return st;
  // Comes after ClassifySegment because it needs the kind.
  if (s.Has(kAlternateSequence) && !IsText(s.kind)) return kKeyTypeError;
  return kOk;
}

// Reads the segments of one key from `offset`; advances it.
Status ReadKey(std::span<const uint8_t> buffer, size_t& offset, uint16_t record_length,
               int& segments_seen, KeyDef& key) {
  for (;;) {
    // The count runs on from key to key. It is tested before the buffer size, so a 25th segment
    // gives kInvalidKeyCount even when its bytes are not there.
    if (++segments_seen > kMaxSegments) return kInvalidKeyCount;
    if (offset + kSegmentBlockSize > buffer.size()) return kDataBufferTooShort;
    Segment s = ReadSegment(&buffer[offset]);
    offset += kSegmentBlockSize;
    if (Status st = CheckSegment(s, record_length); st != kOk) return st;
    // Duplicates and modifiable hold for the key as a whole, so later segments must agree with the
    // first. The null flags may differ and are gathered below.
    if (!key.segments.empty()) {
      const Segment& first = key.segments.front();
      if (first.Has(kDuplicates) != s.Has(kDuplicates) ||
          first.Has(kModifiable) != s.Has(kModifiable))
        return kInconsistentKeyFlags;
    }
    key.length += s.length;
    key.segments.push_back(s);
    // kSegmented says that another segment of the same key follows; the first one without it
    // closes the key.
    if (!s.Has(kSegmented)) break;
  }
  // Segments can pass one by one and still be too long together: 200 and 100 make 300.
  if (key.length > kMaxKeyLength) return kInvalidKeyLength;
  const Segment& first = key.segments.front();
  key.duplicates = first.Has(kDuplicates);
  key.modifiable = first.Has(kModifiable);
  for (const Segment& s : key.segments) {
    key.null_all = key.null_all || s.Has(kNullKey);
    key.null_any = key.null_any || s.Has(kAnySegmentNull);
  }
  return kOk;
}

}  // namespace

Status ParseFileSpec(std::span<const uint8_t> buffer, FileSpec& spec) {
  // Clears what a reused spec held. After a failure it may be partly filled, so it is to be used
  // only on kOk.
  spec = FileSpec{};
  if (buffer.size() < kFileBlockSize) return kDataBufferTooShort;
  spec.record_length = LoadU16(&buffer[0]);
  spec.page_size = LoadU16(&buffer[2]);
  const uint16_t key_count = LoadU16(&buffer[4]);
  spec.file_flags = LoadU16(&buffer[10]);
  if (spec.page_size < 512 || spec.page_size > 4096 || spec.page_size % 512 != 0)
    return kInvalidPageSize;
  if (spec.record_length < kMinRecordLength || spec.record_length > kMaxRecordLength)
    return kInvalidRecordLength;
  if (key_count < 1 || key_count > kMaxKeys) return kInvalidKeyCount;

  size_t offset = kFileBlockSize;
  int segments_seen = 0;
  bool uses_acs = false;
  for (int k = 0; k < key_count; ++k) {
    KeyDef key;
    if (Status st = ReadKey(buffer, offset, spec.record_length, segments_seen, key); st != kOk)
      return st;
    for (const Segment& s : key.segments) uses_acs = uses_acs || s.Has(kAlternateSequence);
    spec.keys.push_back(std::move(key));
  }
  // The table lies behind the last segment block, so its place is known only when all keys are
  // read. One table serves the whole file.
  if (uses_acs) {
    if (offset + kAcsBlockSize > buffer.size()) return kDataBufferTooShort;
    if (buffer[offset] != kAcsSignature) return kInvalidCollatingSequence;
    spec.has_acs = true;
    spec.acs_name.assign(reinterpret_cast<const char*>(&buffer[offset + 1]), 8);
    std::copy_n(&buffer[offset + 9], 256, spec.acs.begin());
    offset += kAcsBlockSize;
  }
  // The offset now stands behind the last block read, and anything after it is dropped. One key of
  // two segments keeps 16 + 32 = 48 bytes, or 313 with the collating table.
  spec.bytes.assign(buffer.begin(), buffer.begin() + offset);
  return kOk;
}

std::vector<uint8_t> StatBytes(const FileSpec& spec, uint32_t records,
                               const std::vector<uint32_t>& distinct_values) {
  // Works on a copy, so the kept create buffer stays as it was given.
  std::vector<uint8_t> out = spec.bytes;
  StoreU32(&out[6], records);
  StoreU16(&out[14], 0);  // no unused pages: SQLite reuses them itself
  size_t offset = kFileBlockSize;
  for (size_t k = 0; k < spec.keys.size(); ++k) {
    // The offset runs on across keys because their segment blocks lie end to end. Each segment of
    // a key gets that key's count; a key beyond the end of distinct_values gets 0.
    for (size_t s = 0; s < spec.keys[k].segments.size(); ++s, offset += kSegmentBlockSize)
      StoreU32(&out[offset + 6], k < distinct_values.size() ? distinct_values[k] : 0);
  }
  return out;
}

}  // namespace zeb
