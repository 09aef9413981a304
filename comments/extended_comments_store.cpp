// Loading and merging saves of the extended comments through the shared
// store code.
#include "comments/extended_comments_store.h"

#include <map>
#include <utility>
#include <vector>

#include "kit/services/btrieve_file.h"
#include "market/report/market_file.h"
#include "market/report/store_record.h"

namespace zeb {
namespace {

// Reads the record of `key` from the open store.
Status ReadComments(BtrieveFile& file, const StoreKey& key, ExtendedCommentTexts& comments) {
  std::vector<uint8_t> record(kExtendedCommentsBufferSize);
  uint16_t length = 0;
  const Status status = ReadStoreRecord(file, key, record, length);
  // Only the first `length` bytes of the buffer belong to the record. On any failure the texts are
  // emptied, so a caller's earlier contents cannot pass for stored ones.
  comments = status == kOk ? SplitExtendedComments(ExtendedCommentsText(record, length))
                           : ExtendedCommentTexts{};
  return status;
}

StoreParts PartsOf(const ExtendedCommentTexts& comments) {
  return StoreParts(comments.begin(), comments.end());
}

ExtendedCommentTexts CommentsOf(const StoreParts& parts) {
  ExtendedCommentTexts comments;
  for (size_t k = 0; k < comments.size() && k < parts.size(); ++k) comments[k] = parts[k];
  return comments;
}

}  // namespace

Status LoadExtendedComments(std::string_view file_number, ExtendedCommentTexts& comments) {
  comments = {};
  BtrieveFile file;
  // Reading needs no right to write: a store that cannot be written is
  // read all the same, and only a save is refused, with its reason.
  const Status open = OpenMarketFile(file, kOpenReadOnly);
  if (open != kOk) return open;
  const Status status =
      ReadComments(file, MakeStoreKey(file_number, kExtendedCommentsRecordType), comments);
  CloseMarketFile(file);
  return status;
}

Status StoreExtendedComments(std::string_view file_number, ExtendedCommentTexts& loaded,
                             ExtendedCommentTexts& comments, const KeepMineComment& keep_mine,
                             const std::function<void()>& after_read) {
  const StoreKey key = MakeStoreKey(file_number, kExtendedCommentsRecordType);
  const StoreParts loaded_parts = PartsOf(loaded), mine_parts = PartsOf(comments);
  // An answer holds for the text it was given about, also when the save
  // starts again from its read.
  std::map<std::pair<size_t, std::string>, bool> answers;
  ExtendedCommentTexts merged;
  const auto merge = [&](std::span<const uint8_t> stored) {
    const StoreParts stored_parts =
        stored.empty() ? StoreParts(kExtendedCommentCount)
                       : PartsOf(SplitExtendedComments(ExtendedCommentsText(stored, stored.size())));
    merged = CommentsOf(MergeStoreParts(loaded_parts, mine_parts, stored_parts, [&](size_t part) {
      const auto asked = answers.try_emplace({part, stored_parts[part]}, false);
      if (asked.second) asked.first->second = keep_mine(int(part) + 1, stored_parts[part]);
      return asked.first->second;
    }));
    const std::string text = JoinExtendedComments(merged);
    const bool empty = NoExtendedComments(text);
    return MergedRecord{ExtendedCommentsRecord(key, text),
                        empty ? WhenStored::kDelete : WhenStored::kUpdate,
                        empty ? WhenMissing::kLeave : WhenMissing::kInsert};
  };
  BtrieveFile file;
  const Status open = OpenMarketFile(file);
  if (open != kOk) return open;
  const StoreWriteResult result =
      WriteMergedStoreRecord(file, key, kExtendedCommentsBufferSize, merge, after_read);
  CloseMarketFile(file);
  if (result.status == kOk) loaded = comments = merged;
  return result.status;
}

}  // namespace zeb
