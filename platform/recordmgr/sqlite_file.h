// The embedded engine: one record-manager file seen through one position
// block, with its own SQLite connection and its currencies. Two position blocks on the same
// file are two SqliteFiles, independent as two stations are.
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
#include "platform/recordmgr/currency.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/station_lock.h"
#include "platform/recordmgr/wal_watch.h"
#include "platform/recordmgr/write_keys.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zeb {

class SqliteFile final : public RecordFile, private KeyEntries {
 public:
  // As RecordFile::Create and Open, on the SQLite file at `path`. On a
  // network file system (see file_system.h) the file opens in
  // rollback-journal mode when ZEB_NETWORK_FILES=journal, else the answer
  // is 88 with the reason in `*refusal` (when given).
  static Status Create(const std::string& path, std::span<const uint8_t> spec, bool keep_existing,
                       std::string* refusal = nullptr);
  static Status Open(const std::string& path, bool read_only, std::unique_ptr<RecordFile>& out,
                     std::string* refusal = nullptr);
  ~SqliteFile() override;
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  const FileSpec& spec() const override { return spec_; }
  Status Insert(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) override;
  Status Update(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) override;
  Status Delete() override;
  Status Get(KeyQuery query, int key, bool key_only, std::span<uint8_t> key_buffer,
             std::span<uint8_t> data, uint16_t& length) override;
  Status Step(StepQuery query, std::span<uint8_t> data, uint16_t& length) override;
  Status GetPosition(std::span<uint8_t> data, uint16_t& length) override;
  Status GetDirect(int key, std::span<uint8_t> key_buffer, std::span<uint8_t> data,
                   uint16_t& length) override;
  Status Stat(std::span<uint8_t> data, uint16_t& length, std::span<uint8_t> key_buffer) override;
  Status BeginBatch() override;
  Status EndBatch() override;
  int64_t RecordCount() override;
  // Runs SQLite's integrity check.
  bool IntegrityOk() override;
  bool InBatch() const override { return batch_; }
  // Rolling a batch back in the child would clear the parent's entries
  // from the shared log index.
  bool HeldByParentAfterFork() const override { return batch_; }

 private:
  // A record read by a query: its index entry (key reads) and its row.
  struct Row {
    std::string image;
    int64_t seq = 0;
    int64_t id = 0;
    int64_t version = 0;
    std::string data;
  };

  // The file row's counters, read and written inside each write.
  struct Counters {
    int64_t records = 0;
    int64_t seq = 0;
    std::vector<uint8_t> distinct;  // u64 little-endian per key
  };

  SqliteFile(sqlite3* db, FileSpec spec, bool read_only);
  // Brings a file of the first layout up to date (the counters), once.
  Status Upgrade();
  // Prepared statements, made on first use and kept: the fixed ones and
  // those of each key (searches, then the index writes).
  sqlite3_stmt* Statement(size_t slot);
  sqlite3_stmt* KeyStatement(int key, int query);
  Status Begin();
  Status Commit();
  void Rollback();
  // Runs `write`, which commits, after Begin; rolls back when it fails.
  template <typename Write>
  Status InTransaction(Write write);
  // Whether key `key` holds `image` in any record.
  Status Holds(int key, std::string_view image, bool& held) override;
  Status AddEntry(int key, std::string_view image, int64_t seq, int64_t id) override;
  Status DropEntry(int key, std::string_view image, int64_t seq) override;
  // Inside a batch the counters stay in memory (`batch_counters_`) and are
  // written once, at its end.
  Status ReadCounters(Counters& counters);
  Status WriteCounters(const Counters& counters);
  Status StoreCounters(const Counters& counters);
  // Puts the batch's pending index entries in, key by key in index order.
  Status Settle();
  // Rolls the whole batch back after a write that failed part way; EndBatch
  // then answers `status`.
  Status AbandonBatch(Status status);
  Status CountDistinct(int key, uint32_t& distinct);
  Status InsertLocked(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer);
  Status InsertInBatch(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer);
  Status UpdateLocked(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer);
  Status DeleteLocked();
  // Reads the current record inside a write; 80 when another station
  // changed or deleted it since this block read it.
  Status ReadCurrent(std::vector<uint8_t>& data, std::vector<uint8_t>& seqs);
  // A row of a search as its statement or the read-ahead holds it; valid
  // until the statement moves on.
  struct RowView {
    std::string_view image;
    int64_t seq = 0;
    int64_t id = 0;
    int64_t version = 0;
    std::string_view data;
  };
  // The next row of the sequential read `continues` (a Get Next or
  // Previous on one key, or a Step Next or Previous) from search `s`,
  // bound by the caller when `fresh`: on a WAL file the search is kept
  // stepping while the file does not change (a walk), elsewhere rows are
  // read ahead so that no lock is held between calls.
  int Sequential(sqlite3_stmt* s, bool key_rows, int continues, RowView& row);
  // The statement of the walk or the read-ahead that `continues` may go
  // on with, if the file has not changed since (no commit by this or any
  // other connection); null when it must start afresh.
  bool Continues(int continues);
  // Ends the walk, releasing its read transaction; every operation but
  // the walk's next read starts with it.
  void EndWalk();
  static RowView ViewOf(sqlite3_stmt* s, bool key_rows);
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
  Counters batch_counters_, write_counters_;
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

  Currency currency_;

  // Sequential reads: a search kept stepping (WAL files) or rows fetched
  // ahead in one probe (files in rollback-journal mode, where an open read
  // would keep other stations from committing), so that walking a key costs
  // about what a plain SQLite cursor does.
  sqlite3_stmt* walk_ = nullptr;
  std::vector<Row> ahead_;
  size_t ahead_count_ = 0;
  size_t ahead_used_ = 0;
  int ahead_for_ = -1;
  int64_t ahead_changes_ = 0;
  WalWatch watch_;
  WalWatch::Stamp ahead_stamp_{};
};

}  // namespace zeb
