/*
 * Moves one position block's place in a file as operations succeed or fail. A Get passes through
 * BeforeGet, then the caller's search, then Found or NotFound, whose result the next BeforeGet
 * judges. When the store still holds what was read, a ticket stands in for the values until
 * Resolved fills them in.
 */
#include "platform/recordmgr/currency.h"

#include <utility>

namespace zeb {

bool NeedsSearchKey(KeyQuery q) {
  return q == KeyQuery::kEqual || q == KeyQuery::kGreater || q == KeyQuery::kGreaterOrEqual ||
         q == KeyQuery::kLess || q == KeyQuery::kLessOrEqual;
}

Status Currency::BeforeGet(const FileSpec& spec, KeyQuery& query, int key, size_t key_buffer_size) const {
  if (key < 0 || size_t(key) >= spec.keys.size()) return kInvalidKeyNumber;
  if (key_buffer_size < size_t(spec.keys[size_t(key)].length)) return kKeyBufferTooShort;
  if (query != KeyQuery::kNext && query != KeyQuery::kPrevious) return kOk;
  if (logical_ == Logical::kNone) return kInvalidPositioning;
  if (key_ != key) return kDifferentKeyNumber;
  const bool next = query == KeyQuery::kNext;
  if (logical_ == (next ? Logical::kAfterLast : Logical::kBeforeFirst)) return kEndOfFile;
  // The query is changed for the caller, which must search with the new one. After a Next ran off
  // the end, a Previous becomes a Get Last, so it returns the last entry.
  if (logical_ != Logical::kAt) query = next ? KeyQuery::kFirst : KeyQuery::kLast;
  return kOk;
}

Status Currency::NotFound(KeyQuery query) {
  current_ = 0;
  if (query == KeyQuery::kNext) {
    logical_ = Logical::kAfterLast;
  } else if (query == KeyQuery::kPrevious) {
    logical_ = Logical::kBeforeFirst;
  } else {
    logical_ = Logical::kNone;
  }
  return query == KeyQuery::kEqual ? kKeyNotFound : kEndOfFile;
}

void Currency::Found(int key, bool key_only, std::string_view image, int64_t seq, int64_t id,
                     int64_t version, uint64_t ticket) {
  key_ = key;
  logical_ = Logical::kAt;
  ticket_ = ticket;
  // With a ticket, image_ and seq_ keep their old values until Resolved.
  if (ticket == 0) {
    image_.assign(image);
    seq_ = seq;
  }
  if (key_only) {
    current_ = 0;  // a key-only read leaves nothing to update or delete
  } else {
    physical_ = current_ = ticket == 0 ? id : kHeld;
    version_ = version;
  }
}

// Fills in just what is still awaited: after a Step there is no logical place, so the image is
// left alone, and after a key-only read physical_ keeps the earlier record.
void Currency::Resolved(std::string_view image, int64_t seq, int64_t id, int64_t version) {
  if (logical_ == Logical::kAt) {
    image_.assign(image);
    seq_ = seq;
  }
  if (physical_ == kHeld) {
    physical_ = id;
    version_ = version;
  }
  if (current_ == kHeld) current_ = id;
  ticket_ = 0;
}

Status Currency::Direct(int key, int64_t id, int64_t version, std::string image, int64_t seq) {
  ticket_ = 0;
  physical_ = current_ = id;
  version_ = version;
  key_ = key;
  if (seq == 0) {
    // The record stays current despite the error status, but a Get Next from here gives
    // kInvalidPositioning.
    logical_ = Logical::kNone;
    return kNullKeyPath;
  }
  logical_ = Logical::kAt;
  image_ = std::move(image);
  seq_ = seq;
  return kOk;
}

void Currency::Inserted(int64_t id, int key, bool null, const std::string& image, int64_t seq) {
  ticket_ = 0;
  physical_ = current_ = id;
  version_ = 1;
  OnKey(key, null, image, seq);
}

// Call with no ticket outstanding: it is not cleared here, and a later Resolved would overwrite
// the new entry.
void Currency::Updated(int key, bool null, const std::string& image, int64_t seq) {
  ++version_;
  OnKey(key, null, image, seq);
}

void Currency::OnKey(int key, bool null, const std::string& image, int64_t seq) {
  key_ = key;
  logical_ = null ? Logical::kNone : Logical::kAt;
  image_ = image;
  seq_ = seq;
}

void Currency::Deleted() {
  physical_ = current_;
  current_ = 0;
}

}  // namespace zeb
