// Creating and opening record files, their statements and transactions,
// and Stat.
#include "platform/recordmgr/record_file.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/recordmgr/record_file_statements.h"
#include "platform/recordmgr/sqlite_status.h"

namespace zeb {
namespace {

constexpr int kFormat = 1;
// Long enough to ride out another station's commit, short enough that the
// caller's retry loop on 84 or 85 is what waits for a busy file.
constexpr int kBusyWaitMs = 250;

bool Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Schema(const FileSpec& spec) {
  std::string sql =
      "CREATE TABLE recordmgr_file(format INTEGER NOT NULL, spec BLOB NOT NULL, "
      "records INTEGER NOT NULL);"
      "CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT, version INTEGER NOT NULL, "
      "seqs BLOB NOT NULL, data BLOB NOT NULL);";
  for (size_t k = 0; k < spec.keys.size(); ++k)
    sql += "CREATE TABLE k" + std::to_string(k) +
           "(image BLOB NOT NULL, seq INTEGER NOT NULL, id INTEGER NOT NULL, "
           "PRIMARY KEY(image, seq)) WITHOUT ROWID;";
  return sql;
}

bool WriteNewFile(const std::string& path, const FileSpec& spec) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  bool ok = sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK &&
            Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "BEGIN") && Exec(db, Schema(spec));
  sqlite3_stmt* insert = nullptr;
  if (ok)
    ok = sqlite3_prepare_v2(db, "INSERT INTO recordmgr_file VALUES(?1, ?2, 0)", -1, &insert,
                            nullptr) == SQLITE_OK &&
         sqlite3_bind_int(insert, 1, kFormat) == SQLITE_OK &&
         sqlite3_bind_blob(insert, 2, spec.bytes.data(), int(spec.bytes.size()),
                           SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_step(insert) == SQLITE_DONE;
  sqlite3_finalize(insert);
  ok = ok && Exec(db, "COMMIT");
  return sqlite3_close(db) == SQLITE_OK && ok;
}

void RemoveSideFiles(const std::string& path) {
  ::unlink((path + "-wal").c_str());
  ::unlink((path + "-shm").c_str());
}

}  // namespace

Status RecordFile::Create(const std::string& path, std::span<const uint8_t> buffer,
                          bool keep_existing) {
  FileSpec spec;
  if (Status s = ParseFileSpec(buffer, spec); s != kOk) return s;
  if (path.empty()) return kInvalidFileName;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return kInvalidFileName;
    if (keep_existing) return kFileExists;
  }
  // Built aside and renamed into place, so that no one ever opens half a file.
  const std::string fresh = path + ".new-" + std::to_string(::getpid());
  RemoveSideFiles(fresh);
  if (!WriteNewFile(fresh, spec)) {
    ::unlink(fresh.c_str());
    RemoveSideFiles(fresh);
    return kCreateError;
  }
  // A log left by the replaced file must not be replayed into the new one.
  RemoveSideFiles(path);
  if (std::rename(fresh.c_str(), path.c_str()) != 0) {
    ::unlink(fresh.c_str());
    return kCreateError;
  }
  return kOk;
}

Status RecordFile::Open(const std::string& path, bool read_only,
                        std::unique_ptr<RecordFile>& out) {
  struct stat st;
  if (path.empty()) return kInvalidFileName;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? kFileNotFound : kIoError;
  if (!S_ISREG(st.st_mode)) return kInvalidFileName;

  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (read_only && ::access(path.c_str(), W_OK) != 0) flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return kIoError;
  }
  sqlite3_busy_timeout(db, kBusyWaitMs);
  // FULL: a commit is on disk before the caller hears of it, so not even a
  // power failure loses an acknowledged write (NORMAL would keep it through
  // a killed process only).
  Exec(db, "PRAGMA synchronous=FULL");

  sqlite3_stmt* meta = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT format, spec FROM recordmgr_file", -1, &meta, nullptr);
  Status status = kOk;
  FileSpec spec;
  if (rc == SQLITE_ERROR) {
    status = kNotRecordManagerFile;  // a database, but not one of ours
  } else if (rc != SQLITE_OK) {
    status = SqliteStatus(rc, kFileInUse);
  } else if ((rc = sqlite3_step(meta)) != SQLITE_ROW) {
    status = rc == SQLITE_DONE ? kIoError : SqliteStatus(rc, kFileInUse);
  } else if (sqlite3_column_int(meta, 0) != kFormat) {
    status = kNotRecordManagerFile;
  } else {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(meta, 1));
    const int size = sqlite3_column_bytes(meta, 1);
    if (bytes == nullptr || ParseFileSpec({bytes, size_t(size)}, spec) != kOk ||
        spec.bytes.size() != size_t(size))
      status = kIoError;  // the stored file layout is damaged
  }
  sqlite3_finalize(meta);
  if (status != kOk) {
    sqlite3_close(db);
    return status;
  }
  out.reset(new RecordFile(db, std::move(spec), read_only));
  out->watch_.Watch(db);  // the reads above mapped the index
  // Every index must be there; a file that lost one is damaged.
  for (size_t k = 0; k < out->spec_.keys.size(); ++k) {
    if (out->KeyStatement(int(k), int(KeyQuery::kFirst)) == nullptr) {
      out.reset();
      return kIoError;
    }
  }
  return kOk;
}

RecordFile::RecordFile(sqlite3* db, FileSpec spec, bool read_only)
    : db_(db), spec_(std::move(spec)), read_only_(read_only),
      statements_(kFixedSlotCount + spec_.keys.size() * kKeyQueryCount, nullptr) {}

RecordFile::~RecordFile() {
  EndBatch();
  for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
  sqlite3_close(db_);
}

sqlite3_stmt* RecordFile::Statement(size_t slot) {
  if (statements_[slot] != nullptr) return statements_[slot];
  std::string sql;
  if (slot < kFixedSlotCount) {
    sql = FixedSql(slot);
  } else {
    const size_t key_slot = slot - kFixedSlotCount;
    sql = KeySql(int(key_slot / kKeyQueryCount), int(key_slot % kKeyQueryCount));
  }
  if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statements_[slot],
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statements_[slot]);
    statements_[slot] = nullptr;
  }
  return statements_[slot];
}

sqlite3_stmt* RecordFile::KeyStatement(int key, int query) {
  return Statement(kFixedSlotCount + size_t(key) * kKeyQueryCount + size_t(query));
}

namespace {

Status Run(sqlite3_stmt* s, Status busy) {
  if (s == nullptr) return kIoError;
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return SqliteStatus(rc, busy);
}

}  // namespace

// Inside a batch a write is a savepoint of the batch's transaction.
Status RecordFile::Begin() {
  return Run(Statement(batch_ ? kSavepointSlot : kBeginSlot), kRecordInUse);
}

Status RecordFile::Commit() {
  const Status status = Run(Statement(batch_ ? kReleaseSlot : kCommitSlot), kRecordInUse);
  if (status != kOk) Rollback();
  return status;
}

void RecordFile::Rollback() {
  if (sqlite3_get_autocommit(db_)) return;  // SQLite already rolled back
  if (batch_) {
    Run(Statement(kRollbackToSlot), kRecordInUse);
    Run(Statement(kReleaseSlot), kRecordInUse);
  } else {
    Run(Statement(kRollbackSlot), kRecordInUse);
  }
}

// A bulk load writes every index at random places, one savepoint a record:
// the batch keeps the pages in a large cache and the savepoints' journal in
// memory, so the load is not a stream of small file writes.
constexpr const char* kBatchCache = "PRAGMA cache_size=-262144";  // 256 MB
constexpr const char* kNormalCache = "PRAGMA cache_size=-2000";   // SQLite's default

Status RecordFile::BeginBatch() {
  if (batch_) return kOk;
  sqlite3_exec(db_, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, kBatchCache, nullptr, nullptr, nullptr);
  const Status status = Run(Statement(kBeginSlot), kRecordInUse);
  batch_ = status == kOk;
  return status;
}

Status RecordFile::EndBatch() {
  if (!batch_) return kOk;
  batch_ = false;
  const Status status = Run(Statement(kCommitSlot), kRecordInUse);
  if (status != kOk) Rollback();
  sqlite3_exec(db_, kNormalCache, nullptr, nullptr, nullptr);
  return status;
}

int64_t RecordFile::RecordCount() {
  sqlite3_stmt* s = Statement(kReadCountSlot);
  if (s == nullptr) return -1;
  const int64_t count = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
  sqlite3_reset(s);
  return count;
}

bool RecordFile::IntegrityOk() {
  sqlite3_stmt* s = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  sqlite3_finalize(s);
  return ok;
}

Status RecordFile::Stat(std::span<uint8_t> data, uint16_t& length, std::span<uint8_t> key_buffer) {
  const size_t capacity = std::min<size_t>(length, data.size());
  if (capacity < spec_.bytes.size()) return kDataBufferTooShort;
  const int64_t records = RecordCount();
  if (records < 0) return kIoError;
  std::vector<uint32_t> distinct;
  for (size_t k = 0; k < spec_.keys.size(); ++k) {
    sqlite3_stmt* s = KeyStatement(int(k), kDistinctQuery);
    if (s == nullptr) return kIoError;
    const int rc = sqlite3_step(s);
    distinct.push_back(rc == SQLITE_ROW ? uint32_t(sqlite3_column_int64(s, 0)) : 0);
    sqlite3_reset(s);
    if (rc != SQLITE_ROW) return SqliteStatus(rc, kFileInUse);
  }
  const std::vector<uint8_t> bytes = StatBytes(spec_, uint32_t(records), distinct);
  std::copy(bytes.begin(), bytes.end(), data.begin());
  length = uint16_t(bytes.size());
  if (!key_buffer.empty()) key_buffer[0] = 0;  // never an extension file
  return kOk;
}

}  // namespace zeb
