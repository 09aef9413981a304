// Access to the record manager as the programs call it: the interface call,
// the wrapper that reports unexpected statuses on the message line, and the
// text lookup of the small list files. The operation codes and statuses
// (kOpen, kGetEqual, ..., kOk, kKeyNotFound, kEndOfFile, ...) are those of
// platform/recordmgr/codes.h. Status 20 (record manager not loaded) is a
// database server that cannot be reached or did not answer in time.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/recordmgr/codes.h"

namespace zeb {

using PositionBlock = std::span<uint8_t, kPositionBlockSize>;

// The record manager's interface call. `data_length` is the buffer size in
// and the number of bytes returned out (never more than data.size() is
// used). For Open and Create the key buffer holds the DOS file name, ending
// at a blank or NUL, which is found case-blind (HostPath) and is not changed.
// The console's pending output is shown first: a call may block.
Status BtrieveRequest(int op, PositionBlock position_block, std::span<uint8_t> data,
                      uint16_t& data_length, std::span<uint8_t> key, int key_number);

// BtrieveRequest, then: 0 is returned at once; a status whose low byte is
// one of the bytes of `accepted` is returned silently; any other is shown
// (ShowBtrieveError, with the file's name on Open and Create) and returned.
Status BtrieveOp(int op, PositionBlock position_block, std::span<uint8_t> data,
                 uint16_t& data_length, std::span<uint8_t> key, int key_number,
                 std::string_view accepted);

// The record-manager error report: "Error on Btrieve Call error code = %d.
// Press any key..." on row 24 in attribute 70h until a key is pressed; then,
// for a status a user can cause and remedy (2 damaged, 12 not found, 18
// disk full, 25 cannot create, 30 not a data file, 46 read-only, 84 and 85
// in use by another station; 20 "Office database not available" and the
// server's reason), its reason in plain words, after `file` when that is
// known, until another key. Row 24 is restored. Nothing is shown for a
// status held back (HeldBack).
void ShowBtrieveError(Status status, std::string_view file);

// A module's start, which opens or creates several files before its first
// screen: while one is alive, a full disk (18) is not shown call by call
// (two lines and two keys each) but noted, and the start says it once, in
// words about what it means for the session. Every other status is shown
// as always, and so is a full disk once the start has ended.
class FullDiskHeldBack {
 public:
  FullDiskHeldBack();
  ~FullDiskHeldBack();
  FullDiskHeldBack(const FullDiskHeldBack&) = delete;
  FullDiskHeldBack& operator=(const FullDiskHeldBack&) = delete;

  // Stops holding back; whether a full disk was met meanwhile.
  bool End();

 private:
  FullDiskHeldBack* outer_;
  bool holding_ = true;
  bool met_ = false;

  friend bool HeldBack(Status status);
};

// Whether the line about `status` is held back now: a full disk during a
// FullDiskHeldBack, which notes it. ShowBtrieveError asks, and so does
// a module's own line about a failed call.
bool HeldBack(Status status);

// Creates the missing file named in `key` (as for Create) from `spec`
// without ever replacing a file. Returns 0 when this call made the file,
// kFileExists when it exists (another station made it meanwhile: the
// Create's 59) or may (85: another station has the name in hand, making
// the file or just finding it missing). Any other status has been shown on
// row 24 and is returned.
Status CreateMissingFile(PositionBlock position_block, std::span<uint8_t> spec,
                         std::span<uint8_t> key);

// The open of a file that is created when missing: `open` opens it (and
// reports its own failures), `create` is CreateMissingFile for it. When
// the open finds no file (12), the file is created and opened again, so
// that two stations that find it missing at the same moment both go on
// with the one file the first of them made; `made` tells whether this
// station made it. Returns the last open's status, or the create's failure.
Status OpenCreatingIfMissing(const std::function<Status()>& open,
                             const std::function<Status()>& create, bool& made);

// The conflict and lock statuses (80 to 85): another station changed the
// record, or holds the record or the file for a moment. A save that meets
// one is repeated from its read. As an `accepted` list of BtrieveOp, and
// the test.
inline constexpr std::string_view kInUseStatuses("\x50\x51\x52\x53\x54\x55", 6);
inline bool InUse(Status status) { return status >= kConflict && status <= kFileInUse; }

// Get Equal on key 0 with the 4-byte key (word1, word2), reading into a
// 104-byte record; `text` becomes the record's text from offset 4, at most
// `length` characters. 22 counts as success; an empty text gives 4.
Status LookupText(PositionBlock position_block, std::string& text, uint16_t word1,
                  uint16_t word2, int length);

}  // namespace zeb
