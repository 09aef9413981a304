// The record layer of ADDM.DAT that every record type shares: the header,
// the read by key and the write loop with its repeats.
#include "market/report/store_record.h"

#include <algorithm>
#include <string>

#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

constexpr int kKeyNumber = 0;
// A look-up reads only the header; a longer record answers 22, which is
// still "found".
constexpr size_t kLookupSize = kStoreHeaderSize;

// A range test, which relies on the statuses from kConflict to kFileInUse being consecutive, as
// the loop in AnotherStationStatuses does.
bool AnotherStationInTheWay(Status s) { return s >= kConflict && s <= kFileInUse; }

// One pass of the loop; `again` when another station came between its
// look-up and its write.
struct Pass {
  Status status;
  StoreWritten written;
  bool again;
};

// The accepted statuses as BtrieveOp takes them: their low bytes.
std::string Accepting(std::initializer_list<Status> statuses) {
  std::string bytes;
  for (Status s : statuses) bytes.push_back(char(s));
  return bytes;
}

// Another station's change (80) and the lock statuses (81-85).
std::string AnotherStationStatuses() {
  std::string bytes;
  for (Status s = kConflict; s <= kFileInUse; ++s) bytes.push_back(char(s));
  return bytes;
}

const std::string kReadAccepted = Accepting({kKeyNotFound, kEndOfFile, kDataBufferTooShort});
// Built from the constant above it, as kInsertAccepted is from kWriteAccepted. Constants in one
// file are initialised in order of definition, so moving one above its source would read an
// unbuilt string.
const std::string kLookupAccepted = kReadAccepted + AnotherStationStatuses();
const std::string kWriteAccepted = Accepting({kDataBufferTooShort}) + AnotherStationStatuses();
// An insert meeting the key means another station inserted the report's
// record after our look-up: the next pass updates it.
const std::string kInsertAccepted = kWriteAccepted + Accepting({kDuplicateKey});

std::string KeyText(const StoreKey& key) { return std::string(key.begin(), key.end()); }

DateRecord Today() {
  DateRecord date;
  DateTextToLong(TodayDate(), date);
  return date;
}

// One pass: look the key up, then write.
Pass WriteOnce(BtrieveFile& file, std::span<uint8_t> record, WhenStored when_stored,
               WhenMissing when_missing, const std::function<void()>& after_lookup) {
  // The header is a view into the caller's record, so the new date lands in the bytes written
  // below, and each repeat sets it afresh.
  StoreHeader header(record);
  header.SetSaveDate(Today());
  // The text has the key's full fixed size, including NULs and the type, not just the visible file
  // number.
  std::string key = KeyText(header.Key());
  std::array<uint8_t, kLookupSize> lookup{};
  uint16_t length = 0;
  Status s = file.Get(kGetEqual, kKeyNumber, key, lookup, length, kLookupAccepted);
  // The record is longer than the header buffer, which still proves that the key is stored.
  if (s == kDataBufferTooShort) s = kOk;
  if (AnotherStationInTheWay(s)) return {s, StoreWritten::kNothing, true};
  // Runs in the gap between look-up and write, just where another station's change makes the write
  // below report a conflict.
  if (after_lookup) after_lookup();
  if (s == kOk) {
    // Delete is given no key: it acts on the record that the Get made current, so no other
    // operation on this file may come between them.
    s = when_stored == WhenStored::kUpdate ? file.Update(record, kKeyNumber, kWriteAccepted)
                                           : file.Delete(kWriteAccepted);
    const StoreWritten done = s == kOk ? StoreWritten::kUpdatedOrDeleted : StoreWritten::kNothing;
    return {s, done, AnotherStationInTheWay(s)};
  }
  // Both statuses mean that the record is missing. Anything else is a real failure and ends the
  // loop without a repeat.
  if (s != kKeyNotFound && s != kEndOfFile) return {s, StoreWritten::kNothing, false};
  // Leaving a missing record alone is a success; callers tell it from a write by kNothing.
  if (when_missing == WhenMissing::kLeave) return {kOk, StoreWritten::kNothing, false};
  s = file.Insert(record, kKeyNumber, kInsertAccepted);
  const StoreWritten done = s == kOk ? StoreWritten::kInserted : StoreWritten::kNothing;
  // After a duplicate key the next pass finds the other station's record and updates or deletes it
  // as when_stored says.
  return {s, done, AnotherStationInTheWay(s) || s == kDuplicateKey};
}

// One pass of the merging save: the whole record read, merged, written.
Pass WriteMergedOnce(BtrieveFile& file, const StoreKey& key, size_t room,
                     const MergeWithStored& merge, const std::function<void()>& after_read) {
  // The merge needs the whole stored record, so `room` must be large enough for it; a header-sized
  // buffer as in WriteOnce would not do.
  std::vector<uint8_t> stored(room);
  uint16_t length = 0;
  std::string key_text = KeyText(key);
  Status s = file.Get(kGetEqual, kKeyNumber, key_text, stored, length, kLookupAccepted);
  if (s == kDataBufferTooShort) s = kOk;
  if (AnotherStationInTheWay(s)) return {s, StoreWritten::kNothing, true};
  if (s != kOk && s != kKeyNotFound && s != kEndOfFile) return {s, StoreWritten::kNothing, false};
  const bool found = s == kOk;
  // The merge gets just the bytes that were read, or an empty vector when there is no record.
  stored.resize(found ? length : 0);
  // Called anew in every pass with what is stored by then, so it must give a right result when run
  // more than once.
  MergedRecord merged = merge(stored);
  StoreHeader header(merged.record);
  // Set after the merge, so whatever key the merged bytes carry, the record is written under the
  // one looked up. The merged record must be at least a header long.
  header.SetKey(key);
  header.SetSaveDate(Today());
  if (after_read) after_read();
  if (found) {
    s = merged.when_stored == WhenStored::kUpdate
            ? file.Update(merged.record, kKeyNumber, kWriteAccepted)
            : file.Delete(kWriteAccepted);
    const StoreWritten done = s == kOk ? StoreWritten::kUpdatedOrDeleted : StoreWritten::kNothing;
    return {s, done, AnotherStationInTheWay(s)};
  }
  if (merged.when_missing == WhenMissing::kLeave) return {kOk, StoreWritten::kNothing, false};
  s = file.Insert(merged.record, kKeyNumber, kInsertAccepted);
  const StoreWritten done = s == kOk ? StoreWritten::kInserted : StoreWritten::kNothing;
  return {s, done, AnotherStationInTheWay(s) || s == kDuplicateKey};
}

}  // namespace

StoreParts MergeStoreParts(const StoreParts& loaded, const StoreParts& mine,
                           const StoreParts& stored,
                           const std::function<bool(size_t part)>& keep_mine) {
  // The result has as many parts as `mine`; a part that `loaded` or `stored` lacks counts as
  // empty.
  StoreParts merged(mine.size());
  for (size_t p = 0; p < mine.size(); ++p) {
    const std::string& base = p < loaded.size() ? loaded[p] : std::string();
    const std::string& theirs = p < stored.size() ? stored[p] : std::string();
    // With "A" loaded: mine "A" and stored "B" gives "B", mine "C" and stored "A" gives "C". Only
    // when both changed it differently, as with "C" and "B", is keep_mine asked.
    if (mine[p] == base || mine[p] == theirs) merged[p] = theirs;
    else if (theirs == base) merged[p] = mine[p];
    else merged[p] = keep_mine(p) ? mine[p] : theirs;
  }
  return merged;
}

StoreWriteResult WriteMergedStoreRecord(BtrieveFile& file, const StoreKey& key, size_t room,
                                        const MergeWithStored& merge,
                                        const std::function<void()>& after_read) {
  // The first pass is not a repeat, so there are at most kMaxStoreRepeats + 1 passes. If the last
  // one still meets another station, its status is returned.
  for (int repeats = 0;; ++repeats) {
    const Pass pass = WriteMergedOnce(file, key, room, merge, after_read);
    if (!pass.again || repeats == kMaxStoreRepeats) return {pass.status, pass.written, repeats};
  }
}

StoreKey MakeStoreKey(std::string_view file_number, uint16_t type) {
  StoreKey key{};
  // Leaves one byte for the NUL, so a longer file number is cut. The key starts out zeroed, so
  // equal texts give equal bytes behind the NUL as well.
  const size_t n = std::min(file_number.size(), kStoreFileNumberSize - 1);
  std::copy_n(file_number.begin(), n, key.begin());
  key[n] = 0;
  StoreU16(&key[kStoreFileNumberSize], type);
  return key;
}

// Keeps a view and copies nothing: the record must outlive the header and have at least
// kStoreHeaderSize bytes.
StoreHeader::StoreHeader(std::span<uint8_t> record) : bytes_(record.first(kStoreHeaderSize)) {}

std::string_view StoreHeader::FileNumber() const {
  const auto* begin = reinterpret_cast<const char*>(&bytes_[kFileNumber]);
  // If no NUL is found, the text is the field's full size.
  return std::string_view(begin, kStoreFileNumberSize).substr(
      0, std::find(bytes_.begin(), bytes_.begin() + kStoreFileNumberSize, 0) - bytes_.begin());
}

uint16_t StoreHeader::Type() const { return LoadU16(&bytes_[kType]); }

DateRecord StoreHeader::SaveDate() const {
  return {bytes_[kDay], bytes_[kMonth], LoadU16(&bytes_[kYear])};
}

StoreKey StoreHeader::Key() const {
  // The key is the first kStoreKeySize bytes of the record itself, so SetKey and Key work on the
  // same bytes that are stored.
  StoreKey key;
  std::copy_n(bytes_.begin(), kStoreKeySize, key.begin());
  return key;
}

void StoreHeader::SetKey(const StoreKey& key) { std::copy(key.begin(), key.end(), bytes_.begin()); }

void StoreHeader::SetSaveDate(const DateRecord& date) {
  bytes_[kDay] = date.day;
  bytes_[kMonth] = date.month;
  StoreU16(&bytes_[kYear], date.year);
}

Status ReadStoreRecord(BtrieveFile& file, const StoreKey& key, std::span<uint8_t> record,
                       uint16_t& length) {
  // Zeroed first, so a stored record shorter than the buffer leaves no earlier content behind it.
  std::fill(record.begin(), record.end(), 0);
  std::string key_text = KeyText(key);
  Status s = file.Get(kGetEqual, kKeyNumber, key_text, record, length, kReadAccepted);
  // A stored record longer than the buffer counts as read.
  if (s == kDataBufferTooShort) s = kOk;
  // Callers need to test just one status for a missing record.
  if (s == kEndOfFile) s = kKeyNotFound;
  if (s != kOk) length = 0;
  return s;
}

StoreWriteResult WriteStoreRecord(BtrieveFile& file, std::span<uint8_t> record,
                                  WhenStored when_stored, WhenMissing when_missing,
                                  const std::function<void()>& after_lookup) {
  for (int repeats = 0;; ++repeats) {
    // The record is the same in every pass apart from its save date: unlike the merging save, a
    // repeat does not take in what the other station stored.
    const Pass pass = WriteOnce(file, record, when_stored, when_missing, after_lookup);
    if (!pass.again || repeats == kMaxStoreRepeats) return {pass.status, pass.written, repeats};
  }
}

}  // namespace zeb
