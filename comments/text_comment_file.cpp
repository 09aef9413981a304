// Opening, creating, reading and writing the neighborhood and clipboard
// files.
#include "comments/text_comment_file.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "comments/station_question.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "kit/services/missing_file.h"
#include "platform/dos/dos_names.h"
#include "platform/recordmgr/create_buffer.h"
#include "platform/recordmgr/file_spec.h"

namespace zeb {
namespace {

constexpr int kMessageRow = 24;
constexpr uint16_t kPageSize = 512;
// Statuses listed in the last argument of BtrieveOp come back to the caller without a message.
// These are passed with the writes, which WriteTextComment repeats when one of them comes back.
constexpr std::string_view kConflicts = "\x50\x51\x52\x53\x54\x55";  // 80-85
constexpr std::string_view kNotFound = "\x04\x09\x16";               // 4, 9, 22
constexpr std::string_view kNeighborhoodProbe = "zebneigh.dat";

using NameBuffer = std::array<uint8_t, 80>;

// Up to 79 characters fit with at least one NUL after them. A longer name leaves the key all zero
// instead of being cut, so it can never turn into the name of some other file.
NameBuffer NameKey(std::string_view name) {
  NameBuffer key{};
  if (name.size() < key.size()) std::memcpy(key.data(), name.data(), name.size());
  return key;
}

// A range test, so it agrees with kConflicts only while kConflict to kFileInUse spans the same
// codes.
bool IsConflict(Status s) { return s >= kConflict && s <= kFileInUse; }

// 0 when this call made the file, kFileExists when another station did.
Status CreateTextComments(PositionBlock position, std::string_view name) {
  std::vector<uint8_t> spec =
      CreateBufferBuilder(uint16_t(TextCommentRecord::kKeySize), kPageSize, kVariableLength)
          .Key({{1, uint16_t(TextCommentRecord::kKeySize), kModifiable | kAlternateSequence}})
          .UpperAlt(CaseFold::kLowerToUpper)
          .Bytes();
  NameBuffer key = NameKey(name);
  return CreateMissingFile(position, spec, key);
}

Status OpenFile(PositionBlock position, std::string_view name, int mode) {
  NameBuffer key = NameKey(name);
  uint16_t length = 0;
  return BtrieveRequest(kOpen, position, {}, length, key, mode);
}

// The new clipboard's entry for the memory clipboard: type 1, empty name.
void InsertMemoryEntry(PositionBlock position) {
  // The record ends with its 24 key bytes and carries no text, not even a NUL, so whoever reads it
  // needs a cleared text in the buffer beforehand.
  std::array<uint8_t, TextCommentRecord::kKeySize> entry{};
  entry[0] = kClipboardEntry;
  std::array<uint8_t, TextCommentRecord::kKeySize> key{};
  uint16_t length = uint16_t(entry.size());
  BtrieveOp(kInsert, position, entry, length, key, 0, kConflicts);
}

void ShowOpenError(Status status) {
  if (HeldBack(status)) return;
  const Settings& s = settings();
  char message[80];
  std::snprintf(message, sizeof message,
                "Error opening Text Comments file Error = %d  Press any key...", status);
  ClearLine(kMessageRow, s.TitleAttr);
  PutText(kMessageRow, 0, s.FieldAttr, message);
  GetKey();
  ClearLine(kMessageRow, s.TitleAttr);
}

// The record's type and trimmed name, as the record and as its key.
std::array<uint8_t, TextCommentRecord::kKeySize> TrimmedKey(TextCommentRecord& record) {
  // The trimmed name also goes back into the caller's record, so that the name searched for, shown
  // in the question and stored is one and the same.
  record.SetName(Trim(record.Name()));
  std::array<uint8_t, TextCommentRecord::kKeySize> key;
  std::memcpy(key.data(), record.Key().data(), key.size());
  return key;
}


// Whether the stored entry `stored` may be replaced by `record`: when
// another station changed it since this station read `seen`, the user
// chooses between the two texts; otherwise "Replace [%s]? (Y/N) Y".
bool MayReplace(const TextCommentRecord& record, const TextCommentRecord& stored,
                const std::string* seen) {
  if (seen != nullptr && stored.Text() != *seen && stored.Text() != record.Text()) {
    const std::string_view kind =
        record.Type() == kClipboardEntry ? "Clipboard entry " : "Neighborhood comment of ";
    return KeepMineOverOtherStation(std::string(kind) + std::string(record.Name()), stored.Text());
  }
  const std::string question = "Replace [" + std::string(record.Name()) + "]? (Y/N) Y";
  return AskKey(question, settings().InputAttr, "YN") == 'Y';
}

}  // namespace

std::string TextCommentsName(uint16_t type) {
  if (type == kClipboardEntry) return DataPath("clipbrd.dat", true);
  std::string path = DataPath(kNeighborhoodProbe, true);
  // Cutting off the probe's 12 characters leaves its directory: "5/zebneigh.dat" becomes "5/",
  // giving "5/zebxn.dat". A bare "zebneigh.dat" leaves nothing, giving "zebxn.dat".
  path.resize(path.size() - kNeighborhoodProbe.size());
  return path + "zebxn.dat";
}

Status OpenTextComments(PositionBlock position, const TextCommentRecord& record, int mode) {
  SetCursor(kMessageRow, 0);
  const std::string name = TextCommentsName(record.Type());
  // A read need not make a file where none can be made: there is nothing
  // to read, and making it is left to a write.
  if (mode == kOpenReadOnly && WhyMissingCannotBeMade(HostPath(name)) != 0) return kFileNotFound;
  bool made = false;
  int open_mode = mode;
  const Status status = OpenCreatingIfMissing(
      [&] { return OpenFile(position, name, open_mode); },
      [&] {
        open_mode = kOpenNormal;  // a file this station makes is filled in
        return CreateTextComments(position, name);
      },
      made);
  // Only the station that made the clipboard gives it its first entry.
  if (status == kOk && made && record.Type() == kClipboardEntry) InsertMemoryEntry(position);
  if (status != kOk) ShowOpenError(status);
  return status;
}

void CloseTextComments(PositionBlock position) {
  uint16_t length = 0;
  std::array<uint8_t, 1> key{};
  BtrieveRequest(kClose, position, {}, length, key, 0);
}

Status ReadTextComment(PositionBlock position, TextCommentRecord& record) {
  std::array<uint8_t, TextCommentRecord::kKeySize> key = TrimmedKey(record);
  // Going in, the length is the room in the buffer, so the longest record fits.
  uint16_t length = uint16_t(TextCommentRecord::kSize);
  return BtrieveOp(kGetEqual, position, record.Bytes(), length, key, 0, kNotFound);
}


Status WriteTextComment(PositionBlock position, TextCommentRecord& record, const std::string* seen) {
  if (Trim(record.Name()).empty()) return kOk;
  Status status;
  do {
    std::array<uint8_t, TextCommentRecord::kKeySize> key = TrimmedKey(record);
    // The stored entry whole, so that its text can be compared and shown;
    // the read also notes its version for the update's check.
    TextCommentRecord stored;
    uint16_t length = uint16_t(TextCommentRecord::kSize);
    status = BtrieveOp(kGetEqual, position, stored.Bytes(), length, key, 0, kNotFound);
    if (IsConflict(status)) continue;
    std::vector<uint8_t> data(record.Bytes().begin(),
                              record.Bytes().begin() + record.WriteLength());
    length = uint16_t(data.size());
    if (status == kKeyNotFound || status == kEndOfFile) {
      status = BtrieveOp(kInsert, position, data, length, key, 0, kConflicts);
      continue;
    }
    if (status != kOk && status != kDataBufferTooShort) return status;
    if (!MayReplace(record, stored, seen)) return status;
    const int op = record.Text().empty() ? kDelete : kUpdate;
    status = BtrieveOp(op, position, data, length, key, 0, kConflicts);
  } while (IsConflict(status));
  return status;
}

Status StoreTextComment(uint16_t type, std::string_view name, std::string_view text,
                        const std::string* seen) {
  TextCommentRecord record;
  record.SetType(type);
  record.SetName(name);
  record.SetText(text);
  std::array<uint8_t, kPositionBlockSize> position{};
  const Status open = OpenTextComments(position, record, kOpenNormal);
  if (open != kOk) return open;
  const Status status = WriteTextComment(position, record, seen);
  CloseTextComments(position);
  return status;
}

}  // namespace zeb
