// Builds Create buffers: the file block, the segment blocks of each key in
// order and, when asked, the "UPPERALT" collating sequence block.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zeb {

struct SegmentSpec {
  uint16_t position;  // from 1
  uint16_t length;
  uint16_t flags;     // kSegmented is set by the builder on all but a key's last
  uint8_t type = 0;
  uint8_t null_value = 0;
};

// The case-blind table every file of the system carries: each byte maps to
// itself except the letters of one case, which map to the other.
enum class CaseFold { kUpperToLower, kLowerToUpper };
std::array<uint8_t, 256> UpperAltTable(CaseFold fold);

class CreateBufferBuilder {
 public:
  CreateBufferBuilder(uint16_t record_length, uint16_t page_size, uint16_t file_flags);
  CreateBufferBuilder& Key(std::initializer_list<SegmentSpec> segments);
  CreateBufferBuilder& UpperAlt(CaseFold fold);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace zeb
