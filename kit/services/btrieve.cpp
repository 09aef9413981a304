// The record-manager call over the embedded engine, and its wrapper.
#include "kit/services/btrieve.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "kit/screen/prompt.h"
#include "platform/console/console.h"
#include "platform/dos/dos_names.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_manager.h"

namespace zeb {
namespace {

constexpr uint8_t kErrorAttr = 0x70;
// The text follows the two key words of two bytes each, so a lookup yields at most 104 - 4 = 100
// characters, whatever length is asked for.
constexpr size_t kLookupRecordSize = 104, kLookupTextOffset = 4;

// The DOS name in a key buffer: up to the first blank or NUL.
std::string_view DosNameIn(std::span<const uint8_t> key) {
  // The view points into the key buffer and is valid only as long as that is. Without a blank or
  // NUL the whole buffer is the name; "A.DAT owner" gives "A.DAT".
  const auto end = std::find_if(key.begin(), key.end(), [](uint8_t b) { return b == 0 || b == ' '; });
  return {reinterpret_cast<const char*>(key.data()), size_t(end - key.begin())};
}

// Only the low byte is compared, so 260 (0104h) would match an accepted 4. An empty list accepts
// nothing.
bool Accepted(Status status, std::string_view accepted) {
  const char low = char(status & 0xFF);
  return accepted.find(low) != std::string_view::npos;
}

// The statuses a user can cause and can do something about, in plain words,
// short enough to fit row 24 whole after an 8.3 file name and the key prompt.
struct Reason {
  Status status;
  std::string_view text;
};
constexpr Reason kReasons[] = {
    {kIoError, "The file is damaged: restore a backup copy."},
    {kFileNotFound, "The file was not found."},
    {kDiskFull, "The disk is full: make room on it and try again."},
    {kCreateError, "The file cannot be created: check the directory."},
    {kNotRecordManagerFile, "The file is not a data file of these programs."},
    {kAccessDenied, "The file may not be written: no write access."},
    {kRecordInUse, "The record is in use by another station: retry."},
    {kFileInUse, "The file is in use by another station: retry."},
};

// "Office database not available" and the server's own reason (the whole
// server is away: no file is named). A reason too long for the row is
// taken from its last part, where libpq puts the system's own words
// ("...: Connection refused").
std::string DatabaseNotAvailableLine() {
  const std::string tail = std::string("  ") + std::string(kPressAnyKey);
  std::string line = "Office database not available";
  std::string reason = RefusalReason();
  if (reason.empty()) return line + "." + tail;
  const size_t room = size_t(kScreenCols) - line.size() - 3 - tail.size();
  if (reason.size() > room && reason.rfind(": ") != std::string::npos) reason = reason.substr(reason.rfind(": ") + 2);
  reason.erase(0, reason.find_first_not_of(' '));
  if (reason.empty() || reason.back() != '.') reason += '.';
  return line + ": " + reason + tail;
}

// An empty result means the status has no entry, and ShowBtrieveError then stops after its first
// line.
std::string_view ReasonFor(Status status) {
  for (const Reason& reason : kReasons)
    if (reason.status == status) return reason.text;
  return {};
}

FullDiskHeldBack* held_back = nullptr;  // the innermost one alive

}  // namespace

FullDiskHeldBack::FullDiskHeldBack() : outer_(std::exchange(held_back, this)) {}

FullDiskHeldBack::~FullDiskHeldBack() { End(); }

bool FullDiskHeldBack::End() {
  if (holding_ && held_back == this) held_back = outer_;
  holding_ = false;
  return met_;
}

bool HeldBack(Status status) {
  if (status != kDiskFull || held_back == nullptr) return false;
  held_back->met_ = true;
  return true;
}

void ShowBtrieveError(Status status, std::string_view file) {
  if (HeldBack(status)) return;
  char message[64];
  std::snprintf(message, sizeof message, "Error on Btrieve Call error code = %d.  Press any key...",
                status);
  ShowMessageLine(message, kErrorAttr);
  if (status == kRecordManagerInactive) {
    ShowMessageLine(DatabaseNotAvailableLine(), kErrorAttr);
    return;
  }
  const std::string_view reason = ReasonFor(status);
  if (reason.empty()) return;
  std::string line = file.empty() ? std::string() : std::string(file) + ": ";
  line.append(reason).append("  ").append(kPressAnyKey);
  ShowMessageLine(line, kErrorAttr);
}

Status BtrieveRequest(int op, PositionBlock position_block, std::span<uint8_t> data,
                      uint16_t& data_length, std::span<uint8_t> key, int key_number) {
  // A call may wait on a lock or the disk, and a scan makes many.
  ShowPendingOutput();
  // Other operations get the caller's own key buffer, so a key found by the record manager reaches
  // the caller.
  if (op != kOpen && op != kCreate)
    return RecordManagerCall(op, position_block, data, data_length, key, key_number);
  const std::string_view name = DosNameIn(key);
  if (name.empty()) return kInvalidFileName;
  // The converted path is a separate copy, so the caller's key still holds the DOS name
  // afterwards; BtrieveOp relies on this when it names the file in an error.
  std::string path = HostPath(name);
  path.push_back('\0');
  return RecordManagerCall(op, position_block, data, data_length,
                           {reinterpret_cast<uint8_t*>(path.data()), path.size()}, key_number);
}

Status BtrieveOp(int op, PositionBlock position_block, std::span<uint8_t> data,
                 uint16_t& data_length, std::span<uint8_t> key, int key_number,
                 std::string_view accepted) {
  const Status status = BtrieveRequest(op, position_block, data, data_length, key, key_number);
  if (status == kOk || Accepted(status, accepted)) return status;
  // For other operations the key holds a search value, which must not be shown as a file name.
  ShowBtrieveError(status, op == kOpen || op == kCreate ? DosNameIn(key) : std::string_view());
  return status;
}

Status CreateMissingFile(PositionBlock position_block, std::span<uint8_t> spec,
                         std::span<uint8_t> key) {
  constexpr int kKeepExisting = -1;
  uint16_t length = uint16_t(spec.size());
  const Status status = BtrieveOp(kCreate, position_block, spec, length, key, kKeepExisting,
                                  std::string_view("\x3B\x55", 2));
  return status == kFileInUse ? kFileExists : status;
}

Status OpenCreatingIfMissing(const std::function<Status()>& open,
                             const std::function<Status()>& create, bool& made) {
  // A server station's open holds the name for a moment even when it finds
  // no file, so a create may meet it (85) with no file made: a few turns.
  constexpr int kTurns = 8;
  made = false;
  Status status = open();
  for (int turn = 1; status == kFileNotFound && turn <= kTurns; ++turn) {
    const Status created = create();
    if (created != kOk && created != kFileExists) return created;
    made = made || created == kOk;
    if (created == kFileExists) ::usleep(useconds_t(2000 * turn));
    status = open();
  }
  return status;
}

Status LookupText(PositionBlock position_block, std::string& text, uint16_t word1,
                  uint16_t word2, int length) {
  std::array<uint8_t, kLookupRecordSize> record{};
  std::array<uint8_t, 255> key{};
  StoreU16(&key[0], word1);
  StoreU16(&key[2], word2);
  uint16_t data_length = uint16_t(record.size());
  // The bytes are statuses 4 and 22, key not found and buffer too short, both of which are handled
  // below without a message.
  const std::string_view accepted("\x04\x16", 2);
  Status status = BtrieveOp(kGetEqual, position_block, record, data_length, key, 0, accepted);
  // A record longer than 104 bytes still fills the buffer with the start of its text, which is all
  // that is wanted.
  if (status == kDataBufferTooShort) status = kOk;
  if (status != kOk) return status;
  // The buffer was cleared, so a short record ends in NULs.
  const auto begin = record.begin() + kLookupTextOffset;
  const auto end = std::find(begin, record.end(), uint8_t(0));
  // A negative length counts as 0 and so ends as kKeyNotFound. "Main comps" with length 4 gives
  // "Main".
  text.assign(begin, begin + std::min<ptrdiff_t>(end - begin, std::max(length, 0)));
  return text.empty() ? kKeyNotFound : kOk;
}

}  // namespace zeb
