// The parent's phrase table: for each form field six quick-entry texts that
// F3-F8 insert. A field's record is found by its phrase number k and by
// whether the field is narrow (up to 13 characters: 86-byte records of
// 14-byte phrases) or wide (170-byte records of 28-byte phrases). The first
// two bytes of a record are the parent's and pass through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zeb {

// The table reaches the record of the highest wide phrase number, 199.
constexpr size_t kPhraseTableSize = 18390;
constexpr int kPhrasesPerRecord = 6;
// Phrase numbers from here on name comment-library fields, not table records.
constexpr int kFirstCommentPhrase = 200;
constexpr int kNarrowFieldWidth = 13;

struct PhrasePlace {
  int64_t offset;       // from the start of the table
  size_t record_size;   // 86 or 170
  size_t phrase_size;   // 14 or 28: 13 or 27 characters and the NUL
};

// Where the record of phrase number `k` for a field `field_width` wide
// lies. The offset may be negative for a wide field of a low number.
PhrasePlace PhrasePlaceOf(int k, int field_width);

// One phrase record in the caller's bytes (which outlive the view).
class PhraseRecord {
 public:
  PhraseRecord(std::span<uint8_t> bytes, size_t phrase_size)
      : bytes_(bytes), phrase_size_(phrase_size) {}

  // Phrase j (0-5; F3 inserts 0) up to its NUL; empty for j outside 0-5.
  std::string_view Phrase(int j) const;
  // Stores `text` cut to the phrase's room, NUL-terminated and zero-filled.
  void SetPhrase(int j, std::string_view text);
  size_t PhraseWidth() const { return phrase_size_ - 1; }
  std::span<uint8_t> Bytes() const { return bytes_; }

 private:
  static constexpr size_t kFirstPhrase = 2;
  std::span<uint8_t> bytes_;
  size_t phrase_size_;
};

// The whole table in the caller's bytes (a mapped file, usually).
class PhraseTable {
 public:
  explicit PhraseTable(std::span<uint8_t> bytes) : bytes_(bytes) {}

  // The record of phrase number `k`; none for a number that names no table
  // record (below 1 or from 200 on) or whose record would not lie wholly
  // inside the table.
  std::optional<PhraseRecord> Record(int k, int field_width) const;

 private:
  std::span<uint8_t> bytes_;
};

}  // namespace zeb
