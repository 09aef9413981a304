/*
 * Assembles a Create buffer as one growing run of bytes. The constructor lays down the file block,
 * each Key call appends its segment blocks and raises the key count in that block, and UpperAlt
 * appends the collating table. Blocks land in call order, so the keys must be added before
 * UpperAlt.
 */
#include "platform/recordmgr/create_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {

std::array<uint8_t, 256> UpperAltTable(CaseFold fold) {
  std::array<uint8_t, 256> table;
  for (int b = 0; b < 256; ++b) table[b] = uint8_t(b);
  for (int c = 'A'; c <= 'Z'; ++c) {
    if (fold == CaseFold::kUpperToLower) {
      table[c] = uint8_t(c - 'A' + 'a');
    } else {
      // Starting from the identity table, just 26 entries change. Folding upward sends 'b' (62
      // hex) to 'B' (42 hex); folding downward does the reverse.
      table[c - 'A' + 'a'] = uint8_t(c);
    }
  }
  return table;
}

CreateBufferBuilder::CreateBufferBuilder(uint16_t record_length, uint16_t page_size, uint16_t file_flags)
    : bytes_(kFileBlockSize, 0) {
  StoreU16(&bytes_[0], record_length);
  StoreU16(&bytes_[2], page_size);
  StoreU16(&bytes_[10], file_flags);
}

CreateBufferBuilder& CreateBufferBuilder::Key(std::initializer_list<SegmentSpec> segments) {
  StoreU16(&bytes_[4], uint16_t(LoadU16(&bytes_[4]) + 1));
  size_t i = 0;
  for (const SegmentSpec& s : segments) {
    // Kept as an index because the resize may move the bytes.
    const size_t at = bytes_.size();
    bytes_.resize(at + kSegmentBlockSize, 0);
    StoreU16(&bytes_[at], s.position);
    StoreU16(&bytes_[at + 2], s.length);
    const bool more = ++i < segments.size();
    // The flag marks that the key goes on in the next block. With three segments the first two get
    // it, and it is cleared on the last even if the caller had set it.
    StoreU16(&bytes_[at + 4], uint16_t(more ? s.flags | kSegmented : s.flags & ~kSegmented));
    bytes_[at + 10] = s.type;
    bytes_[at + 11] = s.null_value;
  }
  return *this;
}

CreateBufferBuilder& CreateBufferBuilder::UpperAlt(CaseFold fold) {
  bytes_.push_back(kAcsSignature);
  const char name[] = "UPPERALT";
  // Takes the eight letters without the closing zero, making the block 1 + 8 + 256 = 265 bytes.
  bytes_.insert(bytes_.end(), name, name + 8);
  const std::array<uint8_t, 256> table = UpperAltTable(fold);
  bytes_.insert(bytes_.end(), table.begin(), table.end());
  return *this;
}

}  // namespace zeb
