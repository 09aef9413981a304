// The currencies of one position block and the rules by which the
// operations move them, the same on every engine: the logical one (a key
// and an index entry on it, or before its first or after its last entry),
// the physical one (a record id), and the record Update and Delete act on
// with the version it was read at. They are values, not pointers into the
// file, so they survive what other position blocks do to it in between.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/recordmgr/codes.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/queries.h"

namespace zeb {

// Whether a search of `query` takes its value from the key buffer.
bool NeedsSearchKey(KeyQuery query);

class Currency {
 public:
  // The id of a record whose id the store holds under the ticket.
  static constexpr int64_t kHeld = -1;

  // Checks a Get on `key` before its search: the key number, the key
  // buffer's size and, for Get Next and Previous, the logical currency. A
  // Next from before the first entry becomes a Get First (a Previous from
  // after the last a Get Last); past the end it is 9 at once. kOk: search
  // with `query`.
  Status BeforeGet(const FileSpec& spec, KeyQuery& query, int key, size_t key_buffer_size) const;
  // A search of `query` found nothing (or a Get Equal's value is null on
  // its key): its status; nothing is current, and a Get Next or Previous
  // that ran off an end stays there.
  Status NotFound(KeyQuery query);
  // A Get found entry (image, seq) on `key` of record `id`, read at
  // `version`. With a `ticket` the store holds the entry, the id and the
  // version (record_store.h); a key-only read takes a ticket only while the
  // record current before it has no ticket of its own (Resolve it first).
  void Found(int key, bool key_only, std::string_view image, int64_t seq, int64_t id, int64_t version,
             uint64_t ticket);
  // A Step starts: there is no logical currency any more.
  void BeforeStep() {
    logical_ = Logical::kNone;
    key_ = -1;
  }
  // A Step found nothing: 9.
  Status StepEnded() {
    current_ = 0;
    return kEndOfFile;
  }
  void Stepped(int64_t id, int64_t version, uint64_t ticket) {
    physical_ = current_ = ticket == 0 ? id : kHeld;
    version_ = version;
    ticket_ = ticket;
  }
  // What the store held under ticket(), now known.
  void Resolved(std::string_view image, int64_t seq, int64_t id, int64_t version);
  // Get Direct read record `id`; `seq` is its entry's number on `key`, 0
  // when the record is not on that key (then kNullKeyPath, with no logical
  // currency).
  Status Direct(int key, int64_t id, int64_t version, std::string image, int64_t seq);
  // A record was inserted at `id`; its key `key` is `image` at `seq`, or null.
  void Inserted(int64_t id, int key, bool null, const std::string& image, int64_t seq);
  // The current record was rewritten; its key `key` is now (image, seq).
  void Updated(int key, bool null, const std::string& image, int64_t seq);
  // The current record was deleted: Step Next goes on from its place, Get
  // Next from the logical place, which is kept.
  void Deleted();

  bool HasCurrent() const { return current_ != 0; }
  // These four are known only while ticket() is 0.
  int64_t current() const { return current_; }
  int64_t version() const { return version_; }
  int64_t physical() const { return physical_; }
  const std::string& image() const { return image_; }
  int64_t seq() const { return seq_; }
  // Not 0 while the store holds the entry, the record's id and version.
  uint64_t ticket() const { return ticket_; }

 private:
  enum class Logical { kNone, kAt, kBeforeFirst, kAfterLast };
  // The logical currency after a write: at (image, seq) on `key`, or none
  // when the record is null on it.
  void OnKey(int key, bool null, const std::string& image, int64_t seq);

  int key_ = -1;
  Logical logical_ = Logical::kNone;
  std::string image_;
  int64_t seq_ = 0;
  int64_t physical_ = 0;
  int64_t current_ = 0;
  int64_t version_ = 0;
  uint64_t ticket_ = 0;
};

}  // namespace zeb
