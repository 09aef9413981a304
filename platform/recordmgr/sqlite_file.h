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
#include <vector>

#include "platform/recordmgr/codes.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/station_lock.h"
#include "platform/recordmgr/wal_watch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zeb {

class SqliteFile final : public RecordFile {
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
  enum class Logical { kNone, kAt, kBeforeFirst, kAfterLast };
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
  Status CheckWrite(std::span<const uint8_t> record, int key, size_t& stored) const;
  // Whether key `key` holds `image` in any record.
  Status Holds(int key, const std::string& image, bool& held);
  Status AddEntry(int key, const std::string& image, int64_t seq, int64_t id);
  // Removes an entry and counts its value out when it was the last one.
  Status RemoveEntry(int key, const std::string& image, int64_t seq, Counters& counters);
  Status ReadCounters(Counters& counters);
  Status WriteCounters(const Counters& counters);
  Status CountDistinct(int key, uint32_t& distinct);
  Status InsertLocked(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer);
  Status UpdateLocked(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer);
  Status DeleteLocked();
  // Reads the current record inside a write; 80 when another station
  // changed or deleted it since this block read it.
  Status ReadCurrent(std::vector<uint8_t>& data, std::vector<uint8_t>& seqs);
  // Runs a bound search and keeps its rows in `ahead_`; `continues` names
  // the Get Next/Previous or Step that may take the later rows, or -1.
  int ReadAhead(sqlite3_stmt* s, bool key_rows, int continues);
  // The next row read ahead for `continues`, if the file has not changed
  // since (no commit by this or any other connection).
  const Row* TakeAhead(int continues);
  // Where commits of other connections show: the WAL index header, or
  // SQLite's data version when the index cannot be watched.
  WalWatch::Stamp ChangeStamp();

  StationLock station_;
  sqlite3* db_;
  FileSpec spec_;
  bool read_only_;
  // A file of the first layout that could not be upgraded (read-only):
  // Stat counts its distinct values by scanning.
  bool legacy_ = false;
  bool batch_ = false;
  std::vector<sqlite3_stmt*> statements_;

  // Currencies: the logical one on key `logical_key_` at (image, seq); the
  // physical one at record `physical_`; `current_` is the record Update and
  // Delete act on, read at `version_`.
  int logical_key_ = -1;
  Logical logical_ = Logical::kNone;
  std::string logical_image_;
  int64_t logical_seq_ = 0;
  int64_t physical_ = 0;
  int64_t current_ = 0;
  int64_t version_ = 0;

  // Sequential reads fetch rows ahead in one probe, so that walking a key
  // costs about what a plain SQLite cursor does.
  std::vector<Row> ahead_;
  size_t ahead_count_ = 0;
  size_t ahead_used_ = 0;
  int ahead_for_ = -1;
  int64_t ahead_changes_ = 0;
  WalWatch watch_;
  WalWatch::Stamp ahead_stamp_{};
};

}  // namespace zeb
