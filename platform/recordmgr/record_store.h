// What an engine keeps of a record-manager file, and the few operations the
// record manager's rules run on: records with their ids and versions, one
// index per key ordered by (image, seq), and the file's counters. The rules
// themselves (statuses, currencies, the checks of a write) are RecordCore's
// (record_core.h), the same on every engine; an engine only stores, finds
// and commits, each in its own way: the embedded one (sqlite_store.h) and
// the database server (pg_store.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recordmgr/codes.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/queries.h"
#include "platform/recordmgr/write_keys.h"

namespace zeb {

// The file's counters, kept in step with its records by every write.
struct FileCounters {
  int64_t records = 0;
  int64_t seq = 0;      // the last index-entry number given
  int64_t last_id = 0;  // the last record id given, on engines that number records here
  std::vector<uint8_t> distinct;  // each key's count of distinct values, u64 little-endian
  bool operator==(const FileCounters&) const = default;
};

// What a read looks for: a search along key `key` (`query` a KeyQuery) or a
// step in physical order (`query` a StepQuery).
struct StoreSearch {
  bool step = false;
  int key = -1;
  int query = 0;
  // A search's value; for a Get Next or Previous the entry it goes on from.
  std::string_view image;
  int64_t seq = 0;
  // A Step Next or Previous: the record it goes on from.
  int64_t id = 0;
  // Names the sequential read (a Get Next or Previous on one key, a Step
  // Next or Previous) that this read is, or that may go on from its row;
  // -1 when none may. A store may keep its search going for it.
  int walk = -1;
  // This read is that sequential read's next row.
  bool sequential = false;
  // The sequential read goes forward (Get Next, Step Next) or backward.
  bool forward = true;
  // For a Get Next or Previous whose entry, or a Step Next or Previous
  // whose record, the store holds (a row's `ticket`, below): the store
  // fills in `image` and `seq`, or `id`.
  uint64_t ticket = 0;
};

// A row a read found. The views are valid until the next call of the store.
// A store may hand out only the record, with a `ticket` (not 0): then the
// entry (image, seq), the id and the version are read only when asked for
// (RowFacts), which most rows of a walk never are. The store keeps them for
// the last row it handed out, also past the end of its walk.
struct StoredRow {
  std::string_view image;  // the index entry, on key reads
  int64_t seq = 0;
  int64_t id = 0;
  int64_t version = 0;
  std::string_view seqs;  // each key's entry number, u64 little-endian (ReadRecord)
  std::string_view data;
  uint64_t ticket = 0;
};

// A row a store keeps in its own memory (read ahead, or kept past its
// statement), which it hands out as a view.
struct HeldRow {
  std::string image;
  int64_t seq = 0;
  int64_t id = 0;
  int64_t version = 0;
  std::string seqs;
  std::string data;

  // Copies every part of `row` (a view of a statement's row).
  void Hold(const StoredRow& row) {
    image.assign(row.image);
    seq = row.seq;
    id = row.id;
    version = row.version;
    seqs.assign(row.seqs);
    data.assign(row.data);
  }
  StoredRow View() const {
    StoredRow row;
    row.image = image;
    row.seq = seq;
    row.id = id;
    row.version = version;
    row.seqs = seqs;
    row.data = data;
    return row;
  }
};

// What a write does to the file's records.
enum class WriteKind { kInsert, kUpdate, kDelete };

class RecordStore : public KeyEntries {
 public:
  virtual ~RecordStore() = default;

  virtual const FileSpec& spec() const = 0;
  // Whether this station may write the file (open for writing, in a layout
  // it can write).
  virtual bool Writable() const = 0;

  // The row `search` finds; kEndOfFile when there is none. For a
  // sequential read whose last row this store handed out, and no write of
  // any station since, the row after it.
  virtual Status Read(const StoreSearch& search, StoredRow& row) = 0;
  // The record at `id` with its entry numbers; kEndOfFile when there is none.
  virtual Status ReadRecord(int64_t id, StoredRow& row) = 0;
  // The entry, id and version of the row handed out with `ticket`, into
  // `row` (valid until the next call); kIoError once they are gone (a walk
  // that failed past that row, or a later row handed out and asked for).
  virtual Status RowFacts(uint64_t ticket, StoredRow& row) = 0;
  // The counters as committed (in a batch, as the batch has them).
  virtual Status ReadCounters(FileCounters& counters) = 0;

  // A write is one transaction from BeginWrite, which locks the file
  // against other writers and reads its counters into `counters`, to
  // EndWrite: with kOk it writes `counters` back and commits, with a
  // failure it undoes everything the write did (in a batch, a write that
  // failed after it changed something takes the batch with it). The caller
  // checks everything that can refuse the write before it changes anything.
  virtual Status BeginWrite(WriteKind kind, FileCounters& counters) = 0;
  virtual Status EndWrite(Status status, const FileCounters& counters) = 0;
  // Within a write: the record's row, the next id given in `id`.
  virtual Status InsertRecord(FileCounters& counters, std::span<const uint8_t> seqs,
                              std::span<const uint8_t> record, int64_t& id) = 0;
  virtual Status UpdateRecord(int64_t id, std::span<const uint8_t> seqs, std::span<const uint8_t> record) = 0;
  virtual Status DeleteRecord(int64_t id) = 0;

  // A batch: every write until EndBatch in one transaction.
  virtual Status BeginBatch() = 0;
  virtual Status EndBatch() = 0;
  virtual bool InBatch() const = 0;

  virtual bool IntegrityOk() = 0;
  virtual std::string FailureReason() const { return {}; }
  virtual bool HeldByParentAfterFork() const = 0;
};

}  // namespace zeb
