// The reads: searches along a key, steps in physical order, Get Position,
// Get Direct and Stat. Currencies are values (an index entry, a record id),
// so they survive what other position blocks do to the file in between.
#include "platform/recordmgr/record_core.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/recordmgr/key_image.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

// Walk numbers of the Step reads (key reads use key * 16 + query).
constexpr int kStepWalk = 1 << 20;

// The sequential read that goes on from a search's row: Get Next after the
// searches that find the first of their entries in key order, Get Previous
// after those that find the last.
KeyQuery WalkOf(KeyQuery q) {
  switch (q) {
    case KeyQuery::kFirst:
    case KeyQuery::kEqual:
    case KeyQuery::kGreater:
    case KeyQuery::kGreaterOrEqual:
    case KeyQuery::kNext: return KeyQuery::kNext;
    default: return KeyQuery::kPrevious;
  }
}

// Copies a record read to the caller: key `key` (when >= 0) into the key
// buffer, then the record, or what fits of it with status 22.
Status DeliverRecord(const FileSpec& spec, std::string_view record, int key, bool key_only,
                     std::span<uint8_t> key_buffer, std::span<uint8_t> data, uint16_t& length) {
  if (record.size() < spec.record_length) return kIoError;  // damaged record
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(record.data()), record.size());
  if (key >= 0) {  // the raw key, segment by segment, as far as the buffer goes
    size_t at = 0;
    for (const Segment& s : spec.keys[key].segments) {
      const size_t n = std::min<size_t>(s.length, key_buffer.size() - std::min(at, key_buffer.size()));
      if (n > 0) std::memcpy(key_buffer.data() + at, bytes.data() + s.position - 1, n);
      at += s.length;
    }
  }
  if (key_only) return kOk;
  // A record longer than the buffer: the part that fits, and status 22.
  const size_t capacity = std::min<size_t>(length, data.size());
  const size_t n = std::min(capacity, record.size());
  if (n > 0) std::memcpy(data.data(), record.data(), n);
  length = uint16_t(n);
  return n < record.size() ? kDataBufferTooShort : kOk;
}

}  // namespace

RecordCore::RecordCore(std::unique_ptr<RecordStore> store) : store_(std::move(store)), spec_(store_->spec()) {}

Status RecordCore::Get(KeyQuery query, int key, bool key_only, std::span<uint8_t> key_buffer,
                       std::span<uint8_t> data, uint16_t& length) {
  const FileSpec& spec = spec_;
  if (Status s = currency_.BeforeGet(spec, query, key, key_buffer.size()); s != kOk) return s;
  const KeyDef& def = spec.keys[size_t(key)];
  StoreSearch search;
  search.key = key;
  search.query = int(query);
  search.sequential = query == KeyQuery::kNext || query == KeyQuery::kPrevious;
  search.forward = WalkOf(query) == KeyQuery::kNext;
  search.walk = key * 16 + int(WalkOf(query));
  // A key-only read keeps the record current before it: known first.
  if (!search.sequential || key_only)
    if (Status s = Resolve(); s != kOk) return s;
  std::string image;
  if (NeedsSearchKey(query)) {
    const std::string_view raw(reinterpret_cast<const char*>(key_buffer.data()), size_t(def.length));
    if (query == KeyQuery::kEqual && IsNullKey(def, raw)) return currency_.NotFound(query);
    image = KeyImage(spec, def, raw);
    search.image = image;
  } else if (search.sequential && currency_.ticket() != 0) {
    search.ticket = currency_.ticket();
  } else if (search.sequential) {
    search.image = currency_.image();
    search.seq = currency_.seq();
  }
  StoredRow row;
  Status found = store_->Read(search, row);
  // A Get Equal reads from its value on: the entry found must be of it.
  if (query == KeyQuery::kEqual && found == kOk) {
    if (row.ticket != 0) found = store_->RowFacts(row.ticket, row);
    if (found == kOk && row.image != image) found = kEndOfFile;
  }
  if (found == kEndOfFile) {
    // The record read last stays the physical currency (if it cannot be
    // known, a Step from it answers the store's failure).
    static_cast<void>(Resolve());
    return currency_.NotFound(query);
  }
  if (found != kOk) return found;
  const Status status = DeliverRecord(spec, row.data, key, key_only, key_buffer, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  currency_.Found(key, key_only, row.image, row.seq, row.id, row.version, row.ticket);
  return status;
}

Status RecordCore::Step(StepQuery query, std::span<uint8_t> data, uint16_t& length) {
  StoreSearch search;
  search.step = true;
  search.query = int(query);
  search.sequential = query == StepQuery::kNext || query == StepQuery::kPrevious;
  search.forward = query == StepQuery::kFirst || query == StepQuery::kNext;
  search.walk = kStepWalk + int(search.forward ? StepQuery::kNext : StepQuery::kPrevious);
  if (!search.sequential)
    if (Status s = Resolve(); s != kOk) return s;
  currency_.BeforeStep();
  search.id = currency_.physical();
  if (search.sequential && search.id == Currency::kHeld) search.ticket = currency_.ticket();
  StoredRow row;
  const Status found = store_->Read(search, row);
  if (found == kEndOfFile) {
    static_cast<void>(Resolve());  // as in Get
    return currency_.StepEnded();
  }
  if (found != kOk) return found;
  const Status status = DeliverRecord(spec_, row.data, -1, false, {}, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  currency_.Stepped(row.id, row.version, row.ticket);
  return status;
}

Status RecordCore::GetPosition(std::span<uint8_t> data, uint16_t& length) {
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  if (std::min<size_t>(length, data.size()) < 4) return kDataBufferTooShort;
  if (Status s = Resolve(); s != kOk) return s;
  StoreU32(data.data(), uint32_t(currency_.current()));
  length = 4;
  return kOk;
}

Status RecordCore::GetDirect(int key, std::span<uint8_t> key_buffer, std::span<uint8_t> data,
                             uint16_t& length) {
  const FileSpec& spec = spec_;
  if (std::min<size_t>(length, data.size()) < 4) return kDataBufferTooShort;
  if (key < 0 || size_t(key) >= spec.keys.size()) return kInvalidKeyNumber;
  const KeyDef& def = spec.keys[size_t(key)];
  if (key_buffer.size() < size_t(def.length)) return kKeyBufferTooShort;
  const uint32_t position = LoadU32(data.data());
  if (position == 0) return kInvalidRecordAddress;

  StoredRow row;
  if (Status s = store_->ReadRecord(position, row); s != kOk)
    return s == kEndOfFile ? kInvalidRecordAddress : s;
  if (row.seqs.size() != spec.keys.size() * 8 || row.data.size() < spec.record_length) return kIoError;
  const std::string raw =
      RawKey(def, {reinterpret_cast<const uint8_t*>(row.data.data()), row.data.size()});
  const int64_t seq = int64_t(LoadU64(reinterpret_cast<const uint8_t*>(row.seqs.data()) + size_t(key) * 8));
  const int64_t id = row.id, version = row.version;
  const Status status = DeliverRecord(spec, row.data, key, false, key_buffer, data, length);
  if (status != kOk && status != kDataBufferTooShort) return status;
  const Status direct = currency_.Direct(key, id, version, KeyImage(spec, def, raw), seq);
  return direct != kOk ? direct : status;
}

// The counts are kept up to date by every write, so Stat costs one read.
Status RecordCore::Stat(std::span<uint8_t> data, uint16_t& length, std::span<uint8_t> key_buffer) {
  const FileSpec& spec = spec_;
  const size_t capacity = std::min<size_t>(length, data.size());
  if (capacity < spec.bytes.size()) return kDataBufferTooShort;
  FileCounters counters;
  if (Status s = store_->ReadCounters(counters); s != kOk) return s;
  std::vector<uint32_t> distinct(spec.keys.size());
  for (size_t k = 0; k < spec.keys.size(); ++k) distinct[k] = uint32_t(LoadU64(&counters.distinct[k * 8]));
  const std::vector<uint8_t> bytes = StatBytes(spec, uint32_t(counters.records), distinct);
  std::copy(bytes.begin(), bytes.end(), data.begin());
  length = uint16_t(bytes.size());
  if (!key_buffer.empty()) key_buffer[0] = 0;  // never an extension file
  return kOk;
}

int64_t RecordCore::RecordCount() {
  FileCounters counters;
  return store_->ReadCounters(counters) == kOk ? counters.records : -1;
}

}  // namespace zeb
