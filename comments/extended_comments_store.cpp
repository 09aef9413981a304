// Loading and storing the extended comments through the shared store code.
#include "comments/extended_comments_store.h"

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
  comments = status == kOk ? SplitExtendedComments(ExtendedCommentsText(record, length))
                           : ExtendedCommentTexts{};
  return status;
}

}  // namespace

Status LoadExtendedComments(std::string_view file_number, ExtendedCommentTexts& comments) {
  comments = {};
  BtrieveFile file;
  // Reading needs no right to write: only a save does.
  const Status open = OpenMarketFile(file, kOpenReadOnly);
  if (open != kOk) return open;
  const Status status =
      ReadComments(file, MakeStoreKey(file_number, kExtendedCommentsRecordType), comments);
  CloseMarketFile(file);
  return status;
}

Status StoreExtendedComments(std::string_view file_number, const ExtendedCommentTexts& comments) {
  const std::string text = JoinExtendedComments(comments);
  const bool empty = NoExtendedComments(text);
  const StoreKey key = MakeStoreKey(file_number, kExtendedCommentsRecordType);
  std::vector<uint8_t> record = ExtendedCommentsRecord(key, text);
  BtrieveFile file;
  const Status open = OpenMarketFile(file);
  if (open != kOk) return open;
  StoreWriteResult result =
      WriteStoreRecord(file, record, empty ? WhenStored::kDelete : WhenStored::kUpdate,
                       empty ? WhenMissing::kLeave : WhenMissing::kInsert);
  if (result.status == kOk && !empty) {
    ExtendedCommentTexts stored;
    result.status = ReadComments(file, key, stored);
    if (result.status == kOk && stored != SplitExtendedComments(text)) result.status = kConflict;
  }
  CloseMarketFile(file);
  return result.status;
}

}  // namespace zeb
