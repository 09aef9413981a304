// Reading, reconciling and storing the neighborhood's extended comment.
#include "comments/neighborhood_comments.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "comments/text_comment_file.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"

namespace zeb {
namespace {

// Reads the comment stored for a neighborhood and reconciles it with the report's own text. The
// merge and the check change the report's text within `room` but return the stored text uncut,
// because StoreNeighborhood takes it as `seen` to notice a text stored in between.
bool SameNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string StoredNeighborhood(std::string_view name) {
  TextCommentRecord record;
  record.SetType(kNeighborhoodComment);
  record.SetName(name);
  std::array<uint8_t, kPositionBlockSize> position{};
  if (OpenTextComments(position, record, kOpenReadOnly) != kOk) return {};
  const Status status = ReadTextComment(position, record);
  CloseTextComments(position);
  // A record longer than the buffer still yields the part that fitted; any other failure looks to
  // the callers like no stored text.
  return status == kOk || status == kDataBufferTooShort ? std::string(record.Text())
                                                        : std::string();
}

std::string MergeStoredNeighborhood(std::string_view name, std::string& text, int room) {
  const std::string stored = StoredNeighborhood(name);
  if (stored.empty()) return stored;
  // Held at 0 or more, since a negative count turned into size_t would be huge and take the whole
  // stored text. With room for 10 and 4 characters present, 6 are added.
  const size_t free = size_t(std::max(room - int(text.size()), 0));
  text += stored.substr(0, free);
  settings().RecordChanged = true;
  return stored;
}

std::string CheckStoredNeighborhood(std::string_view name, std::string& text, int room) {
  const std::string stored = StoredNeighborhood(name);
  // The tests run in this order so that the question appears only when a stored text exists and
  // differs.
  if (!stored.empty() && !SameNoCase(stored, text) &&
      AskKey("Neigh. Extended Comments different than stored Neigh. Replace Extended? (Y/N) Y",
             settings().InputAttr, "YN") == 'Y') {
    text = stored.substr(0, size_t(std::max(room, 0)));
  }
  settings().RecordChanged = true;
  return stored;
}

Status StoreNeighborhood(std::string_view name, std::string_view text, const std::string& seen) {
  return StoreTextComment(kNeighborhoodComment, name, text, &seen);
}

}  // namespace zeb
