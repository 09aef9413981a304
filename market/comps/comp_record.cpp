/*
 * Reads and writes the fields of a comp inside its 622-byte image, works out how much of it is
 * stored, and builds the specification the file is created from. Offsets are not checked here, so
 * callers must pass the header's field constants.
 */
#include "market/comps/comp_record.h"

#include <bit>
#include <cstring>

#include "platform/recordmgr/create_buffer.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb::comps {

void CompRecord::SetDate(size_t offset, const DateRecord& date) {
  // 15 March 1998 becomes the bytes 15, 3, 0xCE, 0x07.
  bytes_[offset] = date.day;
  bytes_[offset + 1] = date.month;
  StoreU16(&bytes_[offset + 2], date.year);
}

std::string_view CompRecord::Text(CompText field) const {
  const char* p = reinterpret_cast<const char*>(&bytes_[field.offset]);
  // The view points into the record, so a later change of the field shows through it.
  return std::string_view(p, strnlen(p, field.width));
}

void CompRecord::SetText(CompText field, std::string_view text) {
  const size_t n = std::min<size_t>(text.size(), field.width);
  // The whole room is cleared before the copy, so no tail of a longer old text remains. `text`
  // must therefore not be a view of this same field.
  std::memset(&bytes_[field.offset], 0, size_t(field.width) + 1);
  std::memcpy(&bytes_[field.offset], text.data(), n);
}

std::string_view CompRecord::TrimmedText(CompText field) const {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::string_view text = Text(field);
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

void CompRecord::TrimText(CompText field) {
  const std::string_view text = TrimmedText(field);
  uint8_t* p = &bytes_[field.offset];
  const size_t n = text.size();
  // The text moves within its own field, so source and target can overlap.
  std::memmove(p, text.data(), n);
  std::memset(p + n, 0, size_t(field.width) + 1 - n);
}

void CompRecord::SetI16(size_t offset, int16_t v) { StoreI16(&bytes_[offset], v); }
void CompRecord::SetI32(size_t offset, int32_t v) { StoreI32(&bytes_[offset], v); }
void CompRecord::SetF32(size_t offset, float v) { StoreU32(&bytes_[offset], std::bit_cast<uint32_t>(v)); }

float CompRecord::PricePerFoot() const {
  return LivingArea() > 0 ? float(SalesPrice()) / float(LivingArea()) : 0.0f;
}

size_t CompRecord::StoredLength() const {
  // The least length is 463, even with an empty variable part; a last non-zero byte at 620 gives
  // 621.
  size_t last = kCompFixedPart;
  for (size_t i = kCompSize - 1; i > kCompFixedPart; --i) {
    if (bytes_[i] != 0) {
      last = i;
      break;
    }
  }
  return last + 1;
}

std::vector<uint8_t> CompFileSpec() {
  // Key positions count from 1, the record's offsets from 0: the ID at offset 52 is given as 53. A
  // field that moves in the header must move here too.
  std::vector<uint8_t> spec =
      CreateBufferBuilder(uint16_t(kCompFixedPart), 512, kVariableLength)
          .Key({{53, 11, 0x22}})
          .Key({{65, 22, 0x3B, 0, ' '}, {11, 4, 0x0F}})
          .Key({{88, 20, 0x2B, 0, ' '}})
          .Key({{109, 23, 0x3B, 0, ' '}, {15, 4, 0x0F}})
          .Key({{35, 4, 0x107, kTypeDate}})
          .Key({{39, 4, 0x107, kTypeDate}})
          .UpperAlt(CaseFold::kUpperToLower)
          .Bytes();
  spec.resize(kCompFileSpecSize, 0);
  return spec;
}

}  // namespace zeb::comps
