// The record of zebxn.dat (neighborhood comments) and clipbrd.dat (the
// named clipboard): a type word, a name and a text. Variable length, at most
// 1424 bytes:
//   0 u16 type (0 neighborhood, 1 clipboard)
//   2 name[22]: at most 21 characters, NUL-filled (the key is bytes 0-23)
//   24 text: at most 1399 characters and a NUL
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zeb {

enum TextCommentType : uint16_t { kNeighborhoodComment = 0, kClipboardEntry = 1 };

class TextCommentRecord {
 public:
  static constexpr size_t kSize = 1424, kKeySize = 24, kNameRoom = 22, kNameLength = 21,
                          kTextRoom = kSize - kKeySize;

  TextCommentRecord() { Clear(); }

  // All bytes zero: type 0, empty name and text.
  void Clear() { bytes_.fill(0); }

  uint16_t Type() const;
  void SetType(uint16_t type);
  std::string_view Name() const;
  // Cut to 21 characters; the rest of the 22 bytes NUL.
  void SetName(std::string_view name);
  std::string_view Text() const;
  // Cut to 1399 characters, then the NUL.
  void SetText(std::string_view text);
  // Empties the text and the bytes after it, before a read.
  void ClearText();

  // The length the record is written with: the key, the text and its NUL.
  uint16_t WriteLength() const { return uint16_t(kKeySize + Text().size() + 1); }

  std::span<uint8_t, kSize> Bytes() { return bytes_; }
  std::span<const uint8_t, kSize> Bytes() const { return bytes_; }
  std::span<const uint8_t> Key() const { return std::span<const uint8_t>(bytes_).first(kKeySize); }

 private:
  static constexpr size_t kType = 0, kName = 2, kText = 24;
  std::array<uint8_t, kSize> bytes_;
};

}  // namespace zeb
