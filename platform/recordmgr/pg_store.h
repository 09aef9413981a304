// The database-server engine: one record-manager file (tables in the
// schema of pg_schema.h) seen through one position block, with its own
// PostgreSQL session. Two position blocks are two
// sessions, independent as two stations are, on one machine or several.
//
// Sharing: every write is one transaction that first locks the file's row
// of zeb.files, so the writers of a file take turns as on the embedded
// engine; a lock held by another station is waited for 250 ms
// (lock_timeout), then answered with 84. Update and Delete compare the
// record's version with the one this block read: 80 when another station
// changed or deleted it. Every Open holds a shared advisory lock on the
// file for as long as it is open, which a Create must get exclusively: a
// file that any station has open is not replaced (85). A session that dies
// with its program releases its locks, and its open transaction, if any, is
// rolled back whole by the server.
//
// A lost session (a restarted server, a killed backend, a call past the
// time limit of pg_connection.h) is opened again at the block's next call:
// a call that finds its session lost at its first statement connects,
// opens the file again and runs once more, from the currencies it keeps
// (an index entry and a record id, values that need no session). A batch
// the loss cut off answers 20 to its writes and at EndBatch: its writes
// are not there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/recordmgr/pg_connection.h"
#include "platform/recordmgr/record_store.h"

namespace zeb {

// The key of the advisory lock of the file `name`: stations hold it shared
// while the file is open, a Create or a rename exclusively.
int64_t PgFileLockKey(const std::string& name);

class PgStore final : public RecordStore {
 public:
  // As RecordFile::Create and Open, on the database `connection` names,
  // of the file `name` there (DatabaseFileName). A server that cannot be
  // reached gives 20, with the reason.
  static Status Create(const std::string& connection, const std::string& name,
                       std::span<const uint8_t> spec, bool keep_existing, std::string* refusal);
  static Status Open(const std::string& connection, const std::string& name, bool read_only,
                     std::unique_ptr<RecordStore>& out, std::string* refusal);
  // Gives the file `from` the name `to`, records and all: 12 when there is
  // no `from`, 59 when `to` is taken, 85 while a station has either open;
  // the server's reason in `why`.
  static Status Rename(const std::string& connection, const std::string& from, const std::string& to,
                       std::string& why);
  ~PgStore() override;

  const FileSpec& spec() const override { return spec_; }
  bool Writable() const override { return !read_only_; }
  Status Read(const StoreSearch& search, StoredRow& row) override;
  Status ReadRecord(int64_t id, StoredRow& row) override;
  // Rows come with their entry and version: there are no tickets.
  Status RowFacts(uint64_t, StoredRow&) override { return kIoError; }
  Status ReadCounters(FileCounters& counters) override;
  // A write's transaction first locks the file's row of zeb.files.
  Status BeginWrite(WriteKind kind, FileCounters& counters) override;
  Status EndWrite(Status status, const FileCounters& counters) override;
  // The id is the next of the file's counter (last_id).
  Status InsertRecord(FileCounters& counters, std::span<const uint8_t> seqs,
                      std::span<const uint8_t> record, int64_t& id) override;
  Status UpdateRecord(int64_t id, std::span<const uint8_t> seqs, std::span<const uint8_t> record) override;
  Status DeleteRecord(int64_t id) override;
  Status Holds(int key, std::string_view image, bool& held) override;
  Status AddEntry(int key, std::string_view image, int64_t seq, int64_t id) override;
  Status DropEntry(int key, std::string_view image, int64_t seq) override;
  bool CountsLater(int) const override { return false; }
  Status BeginBatch() override;
  Status EndBatch() override;
  bool InBatch() const override { return batch_; }
  // Counts agree and every index entry has its record (and the reverse).
  bool IntegrityOk() override;
  std::string FailureReason() const override;
  // The session is the parent's: the child leaves it unspoken.
  bool HeldByParentAfterFork() const override { return true; }

 private:
  PgStore(std::unique_ptr<PgConnection> conn, std::string connection, std::string name, FileSpec spec,
          int64_t made, bool read_only);
  // Takes the file's shared lock on `conn` and reads its layout and the
  // object id of its records table (`made`).
  static Status Attach(PgConnection& conn, const std::string& name, FileSpec& spec, int64_t& made);
  // Runs `op` and, when it found the session lost at its first statement,
  // opens the file again on a new session and runs it once more. Inside a
  // write `op` runs once: its transaction was on the lost session.
  template <typename Op>
  Status Call(bool write, Op op);
  // A new session holding the file again; false (the reason kept) when
  // the server cannot be reached or the file is no longer the one opened.
  bool Reopen();
  Status ReadOnce(const StoreSearch& search, StoredRow& row);
  Status ReadRecordOnce(int64_t id, StoredRow& row);
  Status BeginWriteOnce(FileCounters& counters);
  Status BeginBatchOnce();
  Status IntegrityOnce(bool& ok);
  // The SQL of statement `slot` (fixed ones, then each key's).
  std::string Sql(size_t slot) const;
  PgResult Run(size_t slot, std::initializer_list<PgValue> values);
  PgResult KeyRun(int key, int query, std::initializer_list<PgValue> values);
  // Undoes the write that failed with `why` (in a batch, the batch if the
  // server failed it).
  void Rollback(Status why);
  // Reads the counters; `lock` takes the file's row for a write.
  Status ReadStoredCounters(FileCounters& counters, bool lock);
  Status WriteCounters(const FileCounters& counters);
  // Keeps the rows of a search in `ahead_`; `walk` names the sequential
  // read that may take the later ones, or -1. Returns kOk, kEndOfFile (no
  // row) or the failure.
  Status ReadAhead(const PGresult* r, bool key_rows, int walk);
  // The next row read ahead for `walk`, unless this station wrote since it
  // was read.
  const HeldRow* TakeAhead(int walk);
  // The rows the next fetch of `walk` asks for.
  int64_t FetchSize(int walk);

  std::unique_ptr<PgConnection> conn_;
  std::string connection_, name_, tag_;
  std::string reopen_failure_;
  int64_t made_;  // the records table's object id at Open
  FileSpec spec_;
  bool read_only_;
  bool batch_ = false;
  bool writing_ = false;
  Status batch_failure_ = kOk;
  // The file's counters while a batch holds its row (written at EndBatch).
  std::optional<FileCounters> batch_counters_;
  // The record ReadRecord read last.
  PgResult record_;

  std::vector<HeldRow> ahead_;
  size_t ahead_count_ = 0;
  size_t ahead_used_ = 0;
  int ahead_for_ = -1;
  // The size of the last fetch of a sequential read, and whose it was.
  int64_t fetch_ = 0;
  int fetched_for_ = -1;
};

}  // namespace zeb
