// Opening, creating and reading ZEBCOMNT.DAT.
#include "kit/services/comment_file.h"

#include <array>
#include <cstdio>
#include <string>

#include "kit/screen/keyboard.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/create_buffer.h"

namespace zeb {
namespace {

constexpr std::string_view kFileName = "ZEBCOMNT.DAT";
constexpr uint16_t kPageSize = 1536;
constexpr int kMessageRow = 24, kParkRow = 22;
// Stat answers the file block, the key's segment block and possibly a
// collating sequence block.
constexpr size_t kStatBufferSize = 512;

using NameBuffer = std::array<uint8_t, 80>;

// The file name as the Open and Create key buffer; a name too long for it
// is left empty, which the record manager refuses as a bad file name.
NameBuffer FileNameKey() {
  NameBuffer key{};
  const std::string name = DataPath(kFileName, true);
  if (name.size() < key.size()) std::copy(name.begin(), name.end(), key.begin());
  return key;
}

Status Request(int op, PositionBlock position, std::span<uint8_t> data, uint16_t& length,
               std::span<uint8_t> key) {
  SetCursor(kParkRow, 0);
  const Status status = BtrieveRequest(op, position, data, length, key, 0);
  SetCursor(kParkRow, 0);
  return status;
}

// A missing file is created through the wrapper, so that a failure shows
// the record manager's own error line; kFileExists says another station
// has just made it.
Status CreateCommentFile(PositionBlock position) {
  std::vector<uint8_t> spec =
      CreateBufferBuilder(CommentRecord::kCreatedLength, kPageSize, 0).Key({{1, 6, 0}}).Bytes();
  NameBuffer key = FileNameKey();
  SetCursor(kParkRow, 0);
  const Status status = CreateMissingFile(position, spec, key);
  SetCursor(kParkRow, 0);
  return status;
}

Status OpenExisting(PositionBlock position) {
  NameBuffer key = FileNameKey();
  uint16_t length = 0;
  SetCursor(kMessageRow, 0);
  const Status status = BtrieveRequest(kOpen, position, {}, length, key, kOpenNormal);
  SetCursor(kParkRow, 0);
  return status;
}

void ShowOpenError(Status status) {
  const Settings& s = settings();
  char message[80];
  std::snprintf(message, sizeof message, "Error opening comment file Error = %d  Press any key...",
                status);
  ClearLine(kMessageRow, s.TitleAttr);
  PutText(kMessageRow, 0, s.FieldAttr, message);
  GetKey();
  ClearLine(kMessageRow, s.TitleAttr);
}

}  // namespace

Status OpenCommentFile(PositionBlock position) {
  bool made = false;
  const Status status = OpenCreatingIfMissing([&] { return OpenExisting(position); },
                                              [&] { return CreateCommentFile(position); }, made);
  if (status != kOk) ShowOpenError(status);
  return status;
}

void CloseCommentFile(PositionBlock position) {
  uint16_t length = 0;
  Request(kClose, position, {}, length, {});
}

size_t CommentRecordLength(PositionBlock position) {
  std::array<uint8_t, kStatBufferSize> stat{};
  std::array<uint8_t, 64> key{};
  uint16_t length = uint16_t(stat.size());
  if (Request(kStat, position, stat, length, key) != kOk || length < 2) {
    return CommentRecord::kCreatedLength;
  }
  return LoadU16(&stat[0]);
}

int LastCommentNumber(PositionBlock position, int section, int field) {
  CommentRecord record(CommentRecordLength(position));
  CommentKey key = MakeCommentKey(section, field, kLastComment);
  if (CommentCall(kGetLessOrEqual, position, record, key) != kOk) return 0;
  if (record.Section() != section || record.Field() != field) return 0;
  return record.Number();
}

Status CommentCall(int op, PositionBlock position, CommentRecord& record, CommentKey& key) {
  uint16_t length = uint16_t(record.Bytes().size());
  return Request(op, position, record.Bytes(), length, key);
}

Status GetComment(PositionBlock position, int section, int field, int number,
                  CommentRecord& record) {
  CommentKey key = MakeCommentKey(section, field, number);
  return CommentCall(kGetEqual, position, record, key);
}

}  // namespace zeb
