// One comment of the comment library and its key. The record length is the
// file's (300 in files this system creates), so a record owns a buffer of
// that length rather than being a fixed-size view.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zeb {

// The 6-byte key: section, field, number as little-endian 16-bit words.
using CommentKey = std::array<uint8_t, 6>;
CommentKey MakeCommentKey(int section, int field, int number);

// Comment numbers that the library lists, counts and stores.
constexpr int kFirstComment = 1, kLastComment = 36;

// The record, record length bytes:
//   0 u16 section, 2 u16 field within the section, 4 u16 comment number,
//   6 description[30] (29 characters and NUL), 36 text to the record's end
//   (NUL-terminated, so at most record length - 37 characters).
class CommentRecord {
 public:
  static constexpr size_t kCreatedLength = 300;
  static constexpr size_t kDescriptionSize = 30;
  static constexpr size_t kTextOffset = 36;

  // A zeroed record of the file's record length. A length too short for the
  // header and one text byte is raised to that, so that no accessor reads
  // past the buffer of a damaged file.
  explicit CommentRecord(size_t record_length = kCreatedLength);

  int Section() const;
  int Field() const;
  int Number() const;
  CommentKey Key() const;
  void SetKey(int section, int field, int number);

  // The texts up to their NUL (or the end of their room).
  std::string_view Description() const;
  std::string_view Text() const;
  // Store a text cut to its room; the rest of the room is zeroed.
  void SetDescription(std::string_view description);
  void SetText(std::string_view text);
  // Characters the text room holds.
  size_t TextRoom() const { return bytes_.size() - kTextOffset - 1; }

  // The whole record, as the record manager reads and writes it.
  std::span<uint8_t> Bytes() { return bytes_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  void Clear();

 private:
  static constexpr size_t kSection = 0, kField = 2, kNumber = 4, kDescription = 6;
  std::string_view TextAt(size_t offset, size_t room) const;
  void SetTextAt(size_t offset, size_t room, std::string_view text);

  std::vector<uint8_t> bytes_;
};

// The title of a section and field in listings; empty for a pair that has
// none (it prints as 30 blanks).
std::string_view CommentSectionTitle(int section, int field);

}  // namespace zeb
