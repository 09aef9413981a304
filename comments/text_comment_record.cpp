// The fields of the neighborhood and clipboard record.
#include "comments/text_comment_record.h"

#include <algorithm>
#include <cstring>

#include "kit/screen/text_utils.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

// The view ends at the first NUL, or at `room` when there is none, so a full field is never read
// past its end. It points into the record and shows any later change there.
std::string_view TextIn(const uint8_t* p, size_t room) {
  return UpToNul(std::string_view(reinterpret_cast<const char*>(p), room));
}

}  // namespace

uint16_t TextCommentRecord::Type() const { return LoadU16(&bytes_[kType]); }
void TextCommentRecord::SetType(uint16_t type) { StoreU16(&bytes_[kType], type); }

std::string_view TextCommentRecord::Name() const { return TextIn(&bytes_[kName], kNameRoom); }

void TextCommentRecord::SetName(std::string_view name) {
  // Old bytes must go first: all 22 belong to the key, and remains of a longer name would make the
  // record impossible to find.
  std::fill_n(&bytes_[kName], kNameRoom, 0);
  name = UpToNul(name).substr(0, kNameLength);
  std::memcpy(&bytes_[kName], name.data(), name.size());
}

std::string_view TextCommentRecord::Text() const { return TextIn(&bytes_[kText], kTextRoom); }

// The old text is wiped before the copy, so `text` must not be a view into this same record.
void TextCommentRecord::SetText(std::string_view text) {
  ClearText();
  text = UpToNul(text).substr(0, kTextRoom - 1);
  std::memcpy(&bytes_[kText], text.data(), text.size());
}

void TextCommentRecord::ClearText() { std::fill_n(&bytes_[kText], kTextRoom, 0); }

}  // namespace zeb
