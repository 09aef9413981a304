// Record places: narrow 86 x (k - 1), wide 170 x k - 15610.
#include "market/report/phrase_table.h"

#include <algorithm>
#include <cstring>

namespace zeb {
namespace {

constexpr size_t kNarrowRecord = 86, kNarrowPhrase = 14;
constexpr size_t kWideRecord = 170, kWidePhrase = 28;
constexpr int64_t kWideBase = 15610;

}  // namespace

PhrasePlace PhrasePlaceOf(int k, int field_width) {
  if (field_width <= kNarrowFieldWidth)
    return {int64_t(kNarrowRecord) * (k - 1), kNarrowRecord, kNarrowPhrase};
  return {int64_t(kWideRecord) * k - kWideBase, kWideRecord, kWidePhrase};
}

std::string_view PhraseRecord::Phrase(int j) const {
  if (j < 0 || j >= kPhrasesPerRecord) return {};
  const auto* p = reinterpret_cast<const char*>(bytes_.data() + kFirstPhrase + phrase_size_ * j);
  return {p, strnlen(p, phrase_size_)};
}

void PhraseRecord::SetPhrase(int j, std::string_view text) {
  if (j < 0 || j >= kPhrasesPerRecord) return;
  uint8_t* p = bytes_.data() + kFirstPhrase + phrase_size_ * j;
  const size_t n = std::min(text.size(), PhraseWidth());
  if (n > 0) std::memcpy(p, text.data(), n);
  std::memset(p + n, 0, phrase_size_ - n);
}

std::optional<PhraseRecord> PhraseTable::Record(int k, int field_width) const {
  if (k < 1 || k >= kFirstCommentPhrase) return std::nullopt;
  const PhrasePlace place = PhrasePlaceOf(k, field_width);
  // The original added the offset in 16 bits and wrapped; a record outside
  // the table is refused instead of reaching other memory.
  if (place.offset < 0 || size_t(place.offset) + place.record_size > bytes_.size())
    return std::nullopt;
  return PhraseRecord(bytes_.subspan(size_t(place.offset), place.record_size), place.phrase_size);
}

}  // namespace zeb
