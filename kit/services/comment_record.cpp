// The comment record's byte layout and the listing's section titles.
#include "kit/services/comment_record.h"

#include <algorithm>
#include <cstring>

#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

struct SectionTitle {
  int section;
  int field;  // 0: any field of the section
  std::string_view title;
};

// Searched from the top, and the first match wins: a row with field 0 hides later rows of its
// section. Keep titles within 30 characters, since the listing cuts them there.
constexpr SectionTitle kTitles[] = {
    {1, 1, "SEARCH FIELD"},
    {1, 2, "LEGAL"},
    {1, 3, "OWNER/OCCUPANT"},
    {1, 4, "LENDER"},
    {2, 0, "NEIGHBORHOOD COMMENTS"},
    {3, 0, "SITE COMMENTS"},
    {6, 1, "ADDITIONAL FEATURES"},
    {6, 2, "DEPRECIATION"},
    {6, 3, "MARKET & FINANCING CONDITIONS"},
    {7, 1, "COST APPROACH COMMENTS"},
    {7, 2, "DOES NOT CONFORM HUD/VA"},
    {11, 1, "SALES COMPARABLES"},
    {11, 2, "CONDITIONS OF APPRAISAL"},
    {11, 3, "FINAL RECONCILIATION"},
    {11, 4, "HUD,FNMA,&/or VA INSTRUCTIONS"},
    {11, 5, "EXTRA LINE ABOVE APPRAISER"},
};

}  // namespace

// (6, 2, 7) becomes 06 00 02 00 07 00. The file's key is compared byte by byte, so numeric order
// holds for values below 256; 256 is stored as 00 01 and would sort before 1, stored as 01 00.
CommentKey MakeCommentKey(int section, int field, int number) {
  CommentKey key;
  StoreU16(&key[0], uint16_t(section));
  StoreU16(&key[2], uint16_t(field));
  StoreU16(&key[4], uint16_t(number));
  return key;
}

// The minimum is 37 bytes, at which `TextRoom` is 0 instead of wrapping below zero.
CommentRecord::CommentRecord(size_t record_length)
    : bytes_(std::max(record_length, kTextOffset + 1), 0) {}

int CommentRecord::Section() const { return LoadU16(&bytes_[kSection]); }
int CommentRecord::Field() const { return LoadU16(&bytes_[kField]); }
int CommentRecord::Number() const { return LoadU16(&bytes_[kNumber]); }

CommentKey CommentRecord::Key() const {
  CommentKey key;
  std::copy_n(bytes_.begin(), key.size(), key.begin());
  return key;
}

void CommentRecord::SetKey(int section, int field, int number) {
  const CommentKey key = MakeCommentKey(section, field, number);
  std::copy(key.begin(), key.end(), bytes_.begin());
}

std::string_view CommentRecord::Description() const {
  return TextAt(kDescription, kDescriptionSize - 1);
}
std::string_view CommentRecord::Text() const { return TextAt(kTextOffset, TextRoom()); }

void CommentRecord::SetDescription(std::string_view description) {
  SetTextAt(kDescription, kDescriptionSize - 1, description);
}
void CommentRecord::SetText(std::string_view text) { SetTextAt(kTextOffset, TextRoom(), text); }

void CommentRecord::Clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

// The view points into the record's own buffer, so reading another record into it changes what the
// view shows; copy a text that has to outlast the next read.
std::string_view CommentRecord::TextAt(size_t offset, size_t room) const {
  const char* start = reinterpret_cast<const char*>(&bytes_[offset]);
  return std::string_view(start, strnlen(start, room));
}

// Fills the whole room plus its NUL byte, so no old text survives behind
// a shorter new one.
void CommentRecord::SetTextAt(size_t offset, size_t room, std::string_view text) {
  // Without a NUL, `find` gives the largest size and the room decides the cut.
  text = text.substr(0, std::min(room, text.find('\0')));
  // The fill comes before the copy, so `text` must not be a view of this same room. For the
  // description it ends at 6 + 30 = 36, just before the text.
  std::fill_n(bytes_.begin() + offset, room + 1, 0);
  std::copy(text.begin(), text.end(), bytes_.begin() + offset);
}

std::string_view CommentSectionTitle(int section, int field) {
  for (const SectionTitle& t : kTitles) {
    // (2, 5) finds the title of section 2 through its field 0, while (6, 4) matches no row and
    // gets an empty title.
    if (t.section == section && (t.field == 0 || t.field == field)) return t.title;
  }
  return {};
}

}  // namespace zeb
