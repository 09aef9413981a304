// Creating and opening record files, their statements and transactions,
// and Stat.
#include "platform/recordmgr/sqlite_store.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/recordmgr/file_system.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/sqlite_store_statements.h"
#include "platform/recordmgr/sqlite_status.h"

namespace zeb {
namespace {

// The layout of recordmgr_file: 1 had no counters, 2 has them.
constexpr int kFirstFormat = 1, kFormat = 2;
// Long enough to ride out another station's commit, short enough that the
// caller's retry loop on 84 or 85 is what waits for a busy file.
constexpr int kBusyWaitMs = 250;

bool Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Schema(const FileSpec& spec) {
  std::string sql =
      "CREATE TABLE recordmgr_file(format INTEGER NOT NULL, spec BLOB NOT NULL, "
      "records INTEGER NOT NULL, seq INTEGER NOT NULL, counts BLOB NOT NULL);"
      "CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT, version INTEGER NOT NULL, "
      "seqs BLOB NOT NULL, data BLOB NOT NULL);";
  for (size_t k = 0; k < spec.keys.size(); ++k)
    sql += "CREATE TABLE k" + std::to_string(k) +
           "(image BLOB NOT NULL, seq INTEGER NOT NULL, id INTEGER NOT NULL, "
           "PRIMARY KEY(image, seq)) WITHOUT ROWID;";
  return sql;
}

// The file's journal mode as SQLite reports it ("wal", "delete", ...).
std::string JournalMode(sqlite3* db, const char* set = nullptr) {
  sqlite3_stmt* s = nullptr;
  const std::string sql = std::string("PRAGMA journal_mode") + (set ? std::string("=") + set : "");
  std::string mode;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  return mode;
}

// Files on a network file system use the rollback journal, whose locks
// work there; every other file uses WAL. False on failure, with `full` set
// when the disk was full.
bool WriteNewFile(const std::string& path, const FileSpec& spec, bool journal, bool& full) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  bool ok = sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK &&
            (journal || JournalMode(db, "WAL") == "wal") && Exec(db, "BEGIN") &&
            Exec(db, Schema(spec));
  const std::vector<uint8_t> counts(spec.keys.size() * 8, 0);
  sqlite3_stmt* insert = nullptr;
  if (ok)
    ok = sqlite3_prepare_v2(db, "INSERT INTO recordmgr_file VALUES(?1, ?2, 0, 0, ?3)", -1,
                            &insert, nullptr) == SQLITE_OK &&
         sqlite3_bind_int(insert, 1, kFormat) == SQLITE_OK &&
         sqlite3_bind_blob(insert, 2, spec.bytes.data(), int(spec.bytes.size()),
                           SQLITE_STATIC) == SQLITE_OK &&
         sqlite3_bind_blob(insert, 3, counts.data(), int(counts.size()), SQLITE_STATIC) ==
             SQLITE_OK &&
         sqlite3_step(insert) == SQLITE_DONE;
  sqlite3_finalize(insert);
  ok = ok && Exec(db, "COMMIT");
  full = !ok && db != nullptr && (sqlite3_extended_errcode(db) & 0xFF) == SQLITE_FULL;
  return sqlite3_close(db) == SQLITE_OK && ok;
}

// A name for sqlite3_open_v2 with SQLITE_OPEN_URI that reads the file as it
// stands: in a directory that cannot be written, the log's side files
// cannot be made, and nothing can change the file there anyway. Only for a
// file without a log left beside it, whose records are all in the file.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", uint8_t(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

bool HasLog(const std::string& path) {
  struct stat st;
  return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

bool DirectoryWritable(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return ::access(dir.c_str(), W_OK) == 0;
}

void RemoveSideFiles(const std::string& path) {
  for (const char* side : {"-wal", "-shm", "-journal"}) ::unlink((path + side).c_str());
}

// The directory entry made by a rename is on disk only once the directory is.
bool SyncDirectory(const std::string& path) {
  const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Puts the finished file `fresh` at `path`: where there is no file yet, as
// a new name (so that two Creates cannot both succeed); over an existing
// one only while no station has it open. The new file is held exclusively
// until it is in place and side files of an earlier file of that name,
// whose log must not be replayed into it, are gone.
Status PlaceNewFile(const std::string& fresh, const std::string& path, bool keep_existing) {
  ReplaceLock placing;
  if (placing.Take(fresh) != kOk) return kCreateError;
  if (::link(fresh.c_str(), path.c_str()) == 0) {
    RemoveSideFiles(path);
    ::unlink(fresh.c_str());
    return SyncDirectory(path) ? kOk : kCreateError;
  }
  const bool exists = errno == EEXIST;
  // EEXIST, or a file system without hard links.
  if (exists && keep_existing) return kFileExists;
  if (!exists && errno != EPERM && errno != EOPNOTSUPP) return kCreateError;
  ReplaceLock replaced;
  if (Status s = replaced.Take(path); s != kOk && s != kFileNotFound) return s;
  RemoveSideFiles(path);
  if (std::rename(fresh.c_str(), path.c_str()) != 0) return kCreateError;
  return SyncDirectory(path) ? kOk : kCreateError;
}

// 88 for a file on the network file system `network` unless journal mode
// is allowed there; `refusal` says why.
bool RefuseNetworkFile(const std::string& path, const std::string& network, std::string* refusal) {
  if (network.empty() || NetworkFilesAllowed()) return false;
  if (refusal != nullptr)
    *refusal = path + " is on a " + network +
               " network file system, where the record manager's shared memory is not safe; "
               "set ZEB_NETWORK_FILES=journal to use its files in the slower rollback-journal mode";
  return true;
}

// The first read of a file makes its log's side files: an intact file that
// fails there lacks room or the right to write them (SQLite reports such
// failures as I/O errors or as files it cannot open, status 2, which
// callers show as damage). The read-only mode reads such a file.
Status OpenFailure(sqlite3* db, int rc, const std::string& path) {
  if ((rc & 0xFF) == SQLITE_CANTOPEN && !DirectoryWritable(path)) return kAccessDenied;
  switch (db == nullptr ? 0 : sqlite3_system_errno(db)) {
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return kAccessDenied;
    default: return SqliteStatus(rc, kFileInUse);
  }
}

}  // namespace

Status SqliteStore::Create(const std::string& name, std::span<const uint8_t> buffer,
                          bool keep_existing, std::string* refusal) {
  FileSpec spec;
  if (Status s = ParseFileSpec(buffer, spec); s != kOk) return s;
  if (name.empty()) return kInvalidFileName;
  const std::string path = PlainPath(name);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return kInvalidFileName;
    if (keep_existing) return kFileExists;
  }
  const std::string network = NetworkFileSystemOf(DirectoryOf(path));
  if (RefuseNetworkFile(path, network, refusal)) return kIncompatibleMode;
  const bool journal = !network.empty();
  // Built aside and put in place whole, so that no one ever opens half a file.
  const std::string fresh = path + ".new-" + std::to_string(::getpid());
  ::unlink(fresh.c_str());
  RemoveSideFiles(fresh);
  bool full = false;
  Status status = WriteNewFile(fresh, spec, journal, full)
                      ? PlaceNewFile(fresh, path, keep_existing)
                      : (full ? kDiskFull : kCreateError);
  if (status != kOk) ::unlink(fresh.c_str());
  RemoveSideFiles(fresh);
  return status;
}

Status SqliteStore::Open(const std::string& name, bool read_only,
                        std::unique_ptr<RecordStore>& out, std::string* refusal) {
  struct stat st;
  if (name.empty()) return kInvalidFileName;
  const std::string path = PlainPath(name);
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? kFileNotFound : kIoError;
  if (!S_ISREG(st.st_mode)) return kInvalidFileName;
  const std::string network = NetworkFileSystemOf(path);
  if (RefuseNetworkFile(path, network, refusal)) return kIncompatibleMode;
  const bool journal = !network.empty();
  StationLock station;
  if (Status s = station.Hold(path); s != kOk) return s;

  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  std::string open_name = path;
  if (read_only && ::access(path.c_str(), W_OK) != 0) flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
  if (read_only && !DirectoryWritable(path) && !HasLog(path)) {
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    open_name = ImmutableUri(path);
  }
  if (const int rc = sqlite3_open_v2(open_name.c_str(), &db, flags, nullptr); rc != SQLITE_OK) {
    const Status status = OpenFailure(db, rc, path);
    sqlite3_close(db);
    return status;
  }
  sqlite3_busy_timeout(db, kBusyWaitMs);
  // FULL: a commit is on disk before the caller hears of it, so not even a
  // power failure loses an acknowledged write (NORMAL would keep it through
  // a killed process only).
  Exec(db, "PRAGMA synchronous=FULL");
  // NORMAL locking lets the stations of several hosts take turns.
  if (journal && (!Exec(db, "PRAGMA locking_mode=NORMAL") || JournalMode(db, "DELETE") != "delete")) {
    sqlite3_close(db);
    return kFileInUse;  // another station still has it in WAL mode
  }

  sqlite3_stmt* meta = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT format, spec FROM recordmgr_file", -1, &meta, nullptr);
  Status status = kOk;
  FileSpec spec;
  int format = 0;
  if (rc == SQLITE_ERROR) {
    status = kNotRecordManagerFile;  // a database, but not one of ours
  } else if (rc != SQLITE_OK) {
    status = OpenFailure(db, rc, path);
  } else if ((rc = sqlite3_step(meta)) != SQLITE_ROW) {
    status = rc == SQLITE_DONE ? kIoError : OpenFailure(db, rc, path);
  } else if ((format = sqlite3_column_int(meta, 0)) != kFormat && format != kFirstFormat) {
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
  std::unique_ptr<SqliteStore> file(new SqliteStore(db, std::move(spec), read_only));
  file->station_ = std::move(station);
  // Only WAL has the index to watch; mapping it in journal mode would make one.
  if (JournalMode(db) == "wal") file->watch_.Watch(db);
  // Every index must be there; a file that lost one is damaged.
  for (size_t k = 0; k < file->spec_.keys.size(); ++k)
    if (file->KeyStatement(int(k), int(KeyQuery::kFirst)) == nullptr) return kIoError;
  if (format == kFirstFormat)
    if (Status s = file->Upgrade(); s != kOk) return s;
  out = std::move(file);
  return kOk;
}

SqliteStore::SqliteStore(sqlite3* db, FileSpec spec, bool read_only)
    : db_(db), spec_(std::move(spec)), read_only_(read_only),
      statements_(kFixedSlotCount + spec_.keys.size() * kKeyQueryCount, nullptr) {}

SqliteStore::~SqliteStore() {
  EndWalk();
  EndBatch();
  for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
  sqlite3_close(db_);
}

sqlite3_stmt* SqliteStore::Statement(size_t slot) {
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

sqlite3_stmt* SqliteStore::KeyStatement(int key, int query) {
  return Statement(kFixedSlotCount + size_t(key) * kKeyQueryCount + size_t(query));
}

// A batch keeps its pages in a cache of its own, bounded so that a load of
// any size runs in bounded memory (its index entries go in sorted, so a
// larger cache buys nothing), and its temporary data in memory.
constexpr const char* kBatchCache = "PRAGMA cache_size=-8192";  // 8 MB
constexpr const char* kNormalCache = "PRAGMA cache_size=-2000";  // SQLite's default

Status SqliteStore::BeginBatch() {
  if (batch_) return kOk;
  EndWalk();
  sqlite3_exec(db_, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, kBatchCache, nullptr, nullptr, nullptr);
  Status status = RunStatement(Statement(kBeginSlot), kRecordInUse);
  if (status == kOk) status = ReadStoredCounters(batch_counters_);
  if (status != kOk) {
    Rollback();
    sqlite3_exec(db_, kNormalCache, nullptr, nullptr, nullptr);
    return status;
  }
  batch_ = true;
  batch_failure_ = kOk;
  pending_.assign(spec_.keys.size(), {});
  pending_bytes_ = 0;
  return kOk;
}

Status SqliteStore::EndBatch() {
  if (!batch_) return kOk;
  EndWalk();
  Status status = batch_failure_;
  if (status == kOk) status = Settle();
  batch_ = false;
  if (status == kOk) status = WriteCounters(batch_counters_);
  if (status == kOk) status = RunStatement(Statement(kCommitSlot), kRecordInUse);
  if (status != kOk) Rollback();
  batch_failure_ = kOk;
  pending_.clear();
  pending_bytes_ = 0;
  sqlite3_exec(db_, kNormalCache, nullptr, nullptr, nullptr);
  return status;
}

Status SqliteStore::ReadCounters(FileCounters& counters) {
  EndWalk();
  if (Status s = Settle(); s != kOk) return s;
  if (batch_ && batch_failure_ == kOk) {
    counters = batch_counters_;
    return kOk;
  }
  if (Status s = ReadStoredCounters(counters); s != kOk) return s;
  if (!legacy_) return kOk;
  counters.distinct.assign(spec_.keys.size() * 8, 0);
  for (size_t k = 0; k < spec_.keys.size(); ++k) {
    uint32_t distinct = 0;
    if (Status s = CountDistinct(int(k), distinct); s != kOk) return s;
    StoreU64(&counters.distinct[k * 8], distinct);
  }
  return kOk;
}

Status SqliteStore::ReadStoredCounters(FileCounters& counters) {
  sqlite3_stmt* s = Statement(legacy_ ? kReadLegacyCountSlot : kReadCountersSlot);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? kIoError : SqliteStatus(rc, kFileInUse);
  counters.records = sqlite3_column_int64(s, 0);
  counters.seq = sqlite3_column_int64(s, 1);
  const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, 2));
  counters.distinct.assign(p, p + (p == nullptr ? 0 : sqlite3_column_bytes(s, 2)));
  if (!legacy_ && counters.distinct.size() != spec_.keys.size() * 8) return kIoError;
  return kOk;
}

Status SqliteStore::WriteCounters(const FileCounters& counters) {
  sqlite3_stmt* s = Statement(kWriteCountersSlot);
  if (s == nullptr) return kIoError;
  sqlite3_bind_int64(s, 1, counters.records);
  sqlite3_bind_int64(s, 2, counters.seq);
  sqlite3_bind_blob(s, 3, counters.distinct.data(), int(counters.distinct.size()), SQLITE_STATIC);
  return RunStatement(s, kRecordInUse);
}

Status SqliteStore::CountDistinct(int key, uint32_t& distinct) {
  sqlite3_stmt* s = KeyStatement(key, kDistinctQuery);
  if (s == nullptr) return kIoError;
  ResetOnExit reset(s);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return SqliteStatus(rc, kFileInUse);
  distinct = uint32_t(sqlite3_column_int64(s, 0));
  return kOk;
}

Status SqliteStore::Upgrade() {
  if (Status s = RunStatement(Statement(kBeginSlot), kRecordInUse); s != kOk)
    return s == kRecordInUse ? kFileInUse : s;
  Status status = kOk;
  auto step = [&](int rc) {
    if (status == kOk && rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
      status = SqliteStatus(rc, kFileInUse);
  };
  // Another station may have upgraded it since this one read the format.
  sqlite3_stmt* s = nullptr;
  step(sqlite3_prepare_v2(db_, "SELECT format FROM recordmgr_file", -1, &s, nullptr));
  const bool first = status == kOk && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == kFirstFormat;
  sqlite3_finalize(s);
  if (first) {
    step(sqlite3_exec(db_, "ALTER TABLE recordmgr_file ADD COLUMN seq INTEGER NOT NULL DEFAULT 0;"
                           "ALTER TABLE recordmgr_file ADD COLUMN counts BLOB NOT NULL DEFAULT x''",
                      nullptr, nullptr, nullptr));
    FileCounters counters;
    const bool legacy = legacy_;
    legacy_ = true;  // the counters are not there yet
    if (Status c = ReadStoredCounters(counters); c != kOk) status = c;
    legacy_ = legacy;
    counters.distinct.assign(spec_.keys.size() * 8, 0);
    for (size_t k = 0; k < spec_.keys.size() && status == kOk; ++k) {
      uint32_t distinct = 0;
      if (Status c = CountDistinct(int(k), distinct); c != kOk) status = c;
      StoreU64(&counters.distinct[k * 8], distinct);
      sqlite3_stmt* max = KeyStatement(int(k), kMaxSeqQuery);
      if (max == nullptr) status = kIoError;
      if (status != kOk) break;
      step(sqlite3_step(max));
      counters.seq = std::max<int64_t>(counters.seq, sqlite3_column_int64(max, 0));
      sqlite3_reset(max);
    }
    if (status == kOk) status = WriteCounters(counters);
    step(sqlite3_exec(db_, ("UPDATE recordmgr_file SET format = " + std::to_string(kFormat)).c_str(),
                      nullptr, nullptr, nullptr));
  }
  if (status == kOk) status = RunStatement(Statement(kCommitSlot), kRecordInUse);
  if (status == kOk) return kOk;
  Rollback();
  // A file this station cannot write keeps its layout; it is only read.
  if (status != kAccessDenied) return status == kRecordInUse ? kFileInUse : status;
  legacy_ = true;
  return kOk;
}

bool SqliteStore::IntegrityOk() {
  EndWalk();
  if (Settle() != kOk) return false;
  sqlite3_stmt* s = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  sqlite3_finalize(s);
  return ok;
}

}  // namespace zeb
