// Joining and splitting the ten extended comments of a type-3 record.
#include "market/report/extended_comment_record.h"

#include <algorithm>

#include "kit/screen/text_utils.h"
#include "market/report/store_record.h"

namespace zeb {
namespace {

// Packs the ten comments into one marked text and takes it apart again, and wraps such a text in a
// store record or finds it there. Saving joins and then builds the record; loading extracts the
// text and then splits it. A comment's position is its only identity, so empty ones still get
// their two end bytes.
constexpr char kCommentEnd = char(0xFD), kPieceEnd = char(0xFE);

}  // namespace

std::string JoinExtendedComments(const ExtendedCommentTexts& comments) {
  std::string text;
  for (const std::string& comment : comments) {
    text += UpToNul(comment);
    text += kCommentEnd;
    text += kPieceEnd;
  }
  return text;
}

ExtendedCommentTexts SplitExtendedComments(std::string_view text) {
  text = UpToNul(text);
  ExtendedCommentTexts comments;
  // Pieces after the tenth are ignored, and an empty rest ends the loop early.
  for (int k = 0; k < kExtendedCommentCount && !text.empty(); ++k) {
    const size_t end = text.find(kPieceEnd);
    std::string_view piece = text.substr(0, end);
    // The FDh is dropped only when present, so a piece without it loses no character.
    if (!piece.empty() && piece.back() == kCommentEnd) piece.remove_suffix(1);
    comments[k] = std::string(piece.substr(0, kExtendedCommentRoom));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return comments;
}

bool NoExtendedComments(std::string_view text) {
  // The length alone decides: a joined text has 2 bytes per comment, and any character makes it
  // longer than 20.
  return UpToNul(text).size() == 2 * size_t(kExtendedCommentCount);
}

std::vector<uint8_t> ExtendedCommentsRecord(std::span<const uint8_t> key, std::string_view text) {
  // The extra byte stays zero and is the closing NUL. A short key and the date also keep their
  // zeros.
  std::vector<uint8_t> record(kStoreHeaderSize + text.size() + 1, 0);
  std::copy_n(key.begin(), std::min(key.size(), kStoreKeySize), record.begin());
  std::copy(text.begin(), text.end(), record.begin() + kStoreHeaderSize);
  return record;
}

std::string_view ExtendedCommentsText(std::span<const uint8_t> record, size_t length) {
  // The length never reaches past the span, and a record of header size or less gives an empty
  // text.
  length = std::min(length, record.size());
  if (length <= kStoreHeaderSize) return {};
  const auto* begin = reinterpret_cast<const char*>(record.data()) + kStoreHeaderSize;
  return UpToNul(std::string_view(begin, length - kStoreHeaderSize));
}

}  // namespace zeb
