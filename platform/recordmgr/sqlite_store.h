// The embedded engine: one record-manager file as one SQLite database at its
// host path, seen through one position block with its own connection. Two
// position blocks on the same file are two stores, independent as two
// stations are.
//
// Database layout (one SQLite file per record-manager file):
//   recordmgr_file(format, spec, records,   one row: the Create buffer, the
//                  seq, counts)             record count, the last insertion
//                                           number given and each key's count
//                                           of distinct values (u64
//                                           little-endian each)
//   records(id, version, seqs, data)        id is the position (never 0, never
//                                           reused); version counts updates;
//                                           seqs holds each key's duplicate
//                                           sequence (u64 little-endian, 0 = null)
//   k0, k1, ...(image, seq, id)             one index per key, ordered by
//                                           (image, seq): image order is key
//                                           order, seq keeps duplicates in
//                                           insertion order (numbers only go
//                                           up, so a later insert sorts after
//                                           every earlier one of its value)
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recordmgr/codes.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/record_store.h"
#include "platform/recordmgr/station_lock.h"
#include "platform/recordmgr/wal_watch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zeb {

class SqliteStore final : public RecordStore {
 public:
  // As RecordFile::Create and Open, on the SQLite file at `path`. On a
  // network file system (see file_system.h) the file opens in
  // rollback-journal mode when ZEB_NETWORK_FILES=journal, else the answer
  // is 88 with the reason in `*refusal` (when given).
  static Status Create(const std::string& path, std::span<const uint8_t> spec, bool keep_existing,
                       std::string* refusal = nullptr);
  static Status Open(const std::string& path, bool read_only, std::unique_ptr<RecordStore>& out,
                     std::string* refusal = nullptr);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  const FileSpec& spec() const override { return spec_; }
  bool Writable() const override { return !read_only_ && !legacy_; }
  Status Read(const StoreSearch& search, StoredRow& row) override;
  Status ReadRecord(int64_t id, StoredRow& row) override;
  Status RowFacts(uint64_t ticket, StoredRow& row) override;
  Status ReadCounters(FileCounters& counters) override;
  // A write is a BEGIN IMMEDIATE transaction, in a batch part of the
  // batch's (no savepoint: see BeginWrite).
  Status BeginWrite(WriteKind kind, FileCounters& counters) override;
  Status EndWrite(Status status, const FileCounters& counters) override;
  // The id is SQLite's row id, never given twice (AUTOINCREMENT).
  Status InsertRecord(FileCounters& counters, std::span<const uint8_t> seqs,
                      std::span<const uint8_t> record, int64_t& id) override;
  Status UpdateRecord(int64_t id, std::span<const uint8_t> seqs, std::span<const uint8_t> record) override;
  Status DeleteRecord(int64_t id) override;
  Status Holds(int key, std::string_view image, bool& held) override;
  Status AddEntry(int key, std::string_view image, int64_t seq, int64_t id) override;
  Status DropEntry(int key, std::string_view image, int64_t seq) override;
  // The inserts of a batch put the entries of keys that allow duplicates in
  // at its end, counting their values then.
  bool CountsLater(int key) const override { return inserting_ && spec_.keys[size_t(key)].duplicates; }
  Status BeginBatch() override;
  Status EndBatch() override;
  bool InBatch() const override { return batch_; }
  // Runs SQLite's integrity check.
  bool IntegrityOk() override;
  // Rolling a batch back in the child would clear the parent's entries
  // from the shared log index.
  bool HeldByParentAfterFork() const override { return batch_; }

 private:
  SqliteStore(sqlite3* db, FileSpec spec, bool read_only);
  // Brings a file of the first layout up to date (the counters), once.
  Status Upgrade();
  // Prepared statements, made on first use and kept: the fixed ones and
  // those of each key (searches, then the index writes).
  sqlite3_stmt* Statement(size_t slot);
  sqlite3_stmt* KeyStatement(int key, int query);
  Status ReadStoredCounters(FileCounters& counters);
  Status WriteCounters(const FileCounters& counters);
  // Puts the batch's pending index entries in, key by key in index order.
  Status Settle();
  // Rolls the whole batch back after a write that failed part way; EndBatch
  // then answers `status`.
  Status AbandonBatch(Status status);
  void Rollback();
  Status CountDistinct(int key, uint32_t& distinct);
  // Runs a write statement of the current write; `wrote_` notes it.
  Status Change(sqlite3_stmt* s);

  // The next row of the walk `search` names: on a WAL file its search kept
  // stepping while the file does not change, elsewhere rows read ahead, so
  // that no lock is held between calls.
  int Sequential(sqlite3_stmt* s, const StoreSearch& search, StoredRow& row);
  // Whether the walk `walk` may go on: the file unchanged since (no commit
  // by this or any other connection). Ends it when not.
  bool Continues(int walk);
  // Hands out the record of the row `open_` is on, with a ticket for the
  // rest, which KeepFacts reads (from the row `s` is on) and keeps.
  void HandOut(StoredRow& out);
  void KeepFacts(sqlite3_stmt* s, uint64_t ticket);
  void KeepLast(uint64_t ticket);
  // Resets the statement whose row was handed out last (a walk's or a
  // single search's), releasing its read transaction; every call but the
  // walk's next read starts with it.
  void EndWalk();
  WalWatch::Stamp ChangeStamp();

  StationLock station_;
  sqlite3* db_;
  FileSpec spec_;
  bool read_only_;
  // A file of the first layout that could not be upgraded (read-only):
  // Stat counts its distinct values by scanning.
  bool legacy_ = false;
  bool batch_ = false;
  Status batch_failure_ = kOk;
  FileCounters batch_counters_;
  // The counters as the current write read them (a write that changed none
  // writes none), whether it changed anything yet, and whether it inserts.
  FileCounters read_counters_;
  bool writing_ = false;
  bool wrote_ = false;
  bool inserting_ = false;
  // The index entries of a batch's inserts on keys that allow duplicates,
  // kept back until the batch ends (or something reads the keys) and then
  // put in sorted, which writes each index page once instead of once an
  // entry. Unique keys get their entries at once: their check needs them.
  struct Pending {
    struct Entry {
      uint32_t at;
      uint32_t size;
      int64_t seq;
      int64_t id;
    };
    std::string images;
    std::vector<Entry> entries;
  };
  std::vector<Pending> pending_;
  size_t pending_bytes_ = 0;
  std::vector<sqlite3_stmt*> statements_;

  // Sequential reads: a search kept stepping (WAL files) or rows fetched
  // ahead in one probe (files in rollback-journal mode, where an open read
  // would keep other stations from committing), so that walking a key costs
  // about what a plain SQLite cursor does.
  // The record ReadRecord read last.
  HeldRow record_;
  // A walk's rows go out with tickets: `open_` is on the row of
  // `open_ticket_` (of key `open_key_`, -1 for steps, read forward or
  // backward); `facts_` keeps the entry, id and version of the row of
  // `facts_ticket_`, read when asked for or when the walk ends. While the
  // walk goes on, the pin keeps its snapshot.
  sqlite3_stmt* open_ = nullptr;
  uint64_t tickets_ = 0;
  uint64_t open_ticket_ = 0;
  int open_key_ = -1;
  bool open_forward_ = true;
  bool pinned_ = false;
  HeldRow facts_;
  uint64_t facts_ticket_ = 0;
  std::vector<HeldRow> ahead_;
  size_t ahead_count_ = 0;
  size_t ahead_used_ = 0;
  int walk_ = -1;
  int64_t walk_changes_ = 0;
  WalWatch watch_;
  WalWatch::Stamp walk_stamp_{};
};

}  // namespace zeb
