// The records of ADDM.DAT as every module sees them, whatever their type:
// a 16-byte header, then the owner's data, of any length (the file holds
// variable-length records).
//
//   0 file number[10]  the report's file number in its 9-character key form
//                      (FileNumberKey), then a NUL; compared case-blind
//  10 u16 record type  2 market report (ZEBMKT2), 3 extended comments (ZEBXCOM)
//  12 date of the last save: u8 day, u8 month, u16 year
//  16 ...              the owner's data
//
// Key 0 is the first 12 bytes (file number and type), key 1 the date. The
// reading and the write loop here know nothing of the owner's data, so that
// both modules store their records with the same code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen/dates.h"
#include "kit/services/btrieve_file.h"

namespace zeb {

constexpr size_t kStoreHeaderSize = 16, kStoreKeySize = 12, kStoreFileNumberSize = 10;
constexpr uint16_t kMarketRecordType = 2, kExtendedCommentsRecordType = 3;

using StoreKey = std::array<uint8_t, kStoreKeySize>;

// The key of a report's record of `type`: the file number (at most 9
// characters are kept, as FileNumberKey forms it), NUL, the type.
StoreKey MakeStoreKey(std::string_view file_number, uint16_t type);

// The header of a record buffer of at least kStoreHeaderSize bytes, which
// must outlive the view.
class StoreHeader {
 public:
  explicit StoreHeader(std::span<uint8_t> record);

  std::string_view FileNumber() const;  // up to its NUL
  uint16_t Type() const;
  DateRecord SaveDate() const;
  StoreKey Key() const;

  void SetKey(const StoreKey& key);
  void SetSaveDate(const DateRecord& date);

 private:
  static constexpr size_t kFileNumber = 0, kType = 10, kDay = 12, kMonth = 13, kYear = 14;
  std::span<uint8_t> bytes_;
};

// Reads the record with `key` into `record`, which is zeroed first, so a
// shorter record leaves the rest zero. Returns 0 when found (a record
// longer than the buffer counts as found: the part that fits is read),
// 4 when there is none; any other status has been shown on row 24. `length`
// receives the bytes read (0 when nothing was found).
Status ReadStoreRecord(BtrieveFile& file, const StoreKey& key, std::span<uint8_t> record,
                       uint16_t& length);

// What a save does with a stored record of the same key, and when none
// is stored.
enum class WhenStored { kUpdate, kDelete };
enum class WhenMissing { kInsert, kLeave };

enum class StoreWritten { kNothing = 0, kUpdatedOrDeleted = 1, kInserted = 2 };

struct StoreWriteResult {
  Status status = kOk;  // 0, or why nothing was written
  StoreWritten written = StoreWritten::kNothing;
  int repeats = 0;      // passes started again after another station's change or lock
};

// Writes `record` (its key in the header; all its bytes are written) into
// the open store: stamps today's date, looks the key up, then updates or
// deletes the stored record, or inserts this one, as the two choices say.
// When another station changed the record after the look-up (80), holds
// a lock (81-85), or inserted the record after a look-up that found none
// (5 on the insert), the whole pass starts again from the look-up; after
// kMaxStoreRepeats such passes the last status is returned. A status that
// is neither 0 nor one of those has been shown on row 24 and is returned
// with nothing written, so a refused save is never taken for a stored one.
// `after_lookup`, when given, runs between the look-up and the write of
// each pass (tests let another station in there).
constexpr int kMaxStoreRepeats = 40;
StoreWriteResult WriteStoreRecord(BtrieveFile& file, std::span<uint8_t> record,
                                  WhenStored when_stored, WhenMissing when_missing,
                                  const std::function<void()>& after_lookup = {});

// A record seen as the parts that stations change independently (a
// comparable column, a comment text), each compared as a whole.
using StoreParts = std::vector<std::string>;

// The three-way merge of a save. `loaded` is the record as this station
// read it, `mine` as it would save it, `stored` as the store holds it now
// (all with the same number of parts). A part this station did not change
// comes from `stored`; a part only this station changed keeps its change;
// where both changed a part differently, `keep_mine(part)` decides (true:
// this station's, false: the stored one). Never asks about a part that
// both stations changed alike.
StoreParts MergeStoreParts(const StoreParts& loaded, const StoreParts& mine,
                           const StoreParts& stored,
                           const std::function<bool(size_t part)>& keep_mine);

// What a merging save writes, given the record as stored now.
struct MergedRecord {
  std::vector<uint8_t> record;  // header with the key, then the owner's data
  WhenStored when_stored = WhenStored::kUpdate;
  WhenMissing when_missing = WhenMissing::kInsert;  // when none was stored
};
// `stored` is the stored record as read (empty when there is none).
using MergeWithStored = std::function<MergedRecord(std::span<const uint8_t> stored)>;

// The save that never writes over what this station has not seen: each
// pass reads the stored record with `key` whole (up to `room` bytes),
// hands it to `merge`, and writes what that gives: an update or delete of
// the record just read (the record manager's version check: another
// station's write after this read answers 80) or, when none was stored,
// an insert (or nothing, as `when_missing` says). 80, a lock (81-85), or 5 on the insert (another station
// inserted first) start the pass again from the read, so `merge` always
// sees what the write replaces; after kMaxStoreRepeats such passes the
// last status is returned. `after_read`, when given, runs between the
// read and the write of each pass (tests let another station in there).
StoreWriteResult WriteMergedStoreRecord(BtrieveFile& file, const StoreKey& key, size_t room,
                                        const MergeWithStored& merge,
                                        const std::function<void()>& after_read = {});

}  // namespace zeb
