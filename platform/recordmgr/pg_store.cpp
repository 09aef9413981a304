// Creating and opening files on the database server, their statements and
// transactions, Stat and the integrity check.
#include "platform/recordmgr/pg_store.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/pg_store_statements.h"
#include "platform/recordmgr/pg_schema.h"

namespace zeb {

// A hash of the name in a range of ours.
int64_t PgFileLockKey(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return int64_t((uint64_t(0x5A45424Du) << 32) | h);
}

namespace {

constexpr int kFormat = 1;
// The lock wait of the embedded engine: long enough to ride out another
// station's commit, short enough that the caller's retry loop on 84 or 85
// is what waits for a busy file. Every statement is an index probe; a
// table too new for the planner's statistics must not be scanned instead.
constexpr const char* kSessionSql = "SET lock_timeout = '250ms'; SET enable_seqscan = off";


// A session ready for the engine: connected, lock wait set, schema ours.
Status Session(const std::string& connection, bool create, std::unique_ptr<PgConnection>& conn,
               std::string* refusal) {
  std::string why;
  conn = PgConnection::Connect(connection, why);
  if (conn == nullptr) {
    if (refusal != nullptr) *refusal = why;
    return kRecordManagerInactive;
  }
  if (PgResult r = conn->Exec(kSessionSql); !PgOk(r.get())) return PgStatus(r.get(), *conn, kFileInUse);
  const Status s = CheckSchema(*conn, create, why);
  if (s != kOk && refusal != nullptr) *refusal = why;
  return s;
}

std::string NewTablesSql(const std::string& tag, size_t keys) {
  std::string sql = "CREATE TABLE " + RecordsTable(tag) +
                    "(id bigint PRIMARY KEY, version bigint NOT NULL, seqs bytea NOT NULL, "
                    "data bytea NOT NULL);";
  for (size_t k = 0; k < keys; ++k)
    sql += "CREATE TABLE " + KeyTable(tag, k) +
           "(image bytea NOT NULL, seq bigint NOT NULL, id bigint NOT NULL, PRIMARY KEY(image, seq));";
  return sql;
}

// Drops a file's tables, by the names they would have (whatever it had).
std::string DropTablesSql(const std::string& tag) {
  std::string sql = "DROP TABLE IF EXISTS " + RecordsTable(tag) + ";";
  for (size_t k = 0; k < kMaxKeys; ++k) sql += "DROP TABLE IF EXISTS " + KeyTable(tag, k) + ";";
  return sql;
}

}  // namespace

Status PgStore::Create(const std::string& connection, const std::string& name,
                      std::span<const uint8_t> buffer, bool keep_existing, std::string* refusal) {
  FileSpec spec;
  if (Status s = ParseFileSpec(buffer, spec); s != kOk) return s;
  if (name.empty()) return kInvalidFileName;
  std::unique_ptr<PgConnection> conn;
  if (Status s = Session(connection, true, conn, refusal); s != kOk) return s;
  const std::string tag = TableTag(name);
  const std::vector<uint8_t> counts(spec.keys.size() * 8, 0);

  auto step = [&](PgResult r, Status busy) { return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn, busy); };
  Status status = step(conn->Exec("BEGIN"), kFileInUse);
  if (status == kOk && keep_existing) {
    // A file that is there is kept whoever has it open. The name of one
    // that is not is held only for a moment (another station's Create in
    // flight, or an Open finding nothing): waited for, so that this Create
    // then finds the file that Create made.
    PgResult there = conn->Run(7, "SELECT 1 FROM zeb.files WHERE name = $1::text", {name});
    status = !PgOk(there.get())          ? PgStatus(there.get(), *conn, kFileInUse)
             : PQntuples(there.get()) > 0 ? kFileExists
                                          : step(conn->Run(8, "SELECT pg_advisory_xact_lock($1::bigint)",
                                                           {PgFileLockKey(name)}),
                                                 kFileInUse);
  } else if (status == kOk) {
    PgResult held = conn->Run(0, "SELECT pg_try_advisory_xact_lock($1::bigint)", {PgFileLockKey(name)});
    status = !PgOk(held.get()) ? PgStatus(held.get(), *conn, kFileInUse)
             : *PQgetvalue(held.get(), 0, 0) != 1 ? kFileInUse  // a station has it open
                                                  : kOk;
  }
  if (status == kOk) {
    PgResult old = conn->Run(1, "SELECT 1 FROM zeb.files WHERE name = $1::text FOR UPDATE", {name});
    if (!PgOk(old.get())) status = PgStatus(old.get(), *conn, kFileInUse);
    else if (PQntuples(old.get()) > 0 && keep_existing) status = kFileExists;
  }
  if (status == kOk) status = step(conn->Run(2, "DELETE FROM zeb.files WHERE name = $1::text", {name}), kFileInUse);
  if (status == kOk) status = step(conn->Exec(DropTablesSql(tag) + NewTablesSql(tag, spec.keys.size())), kFileInUse);
  if (status == kOk)
    status = step(conn->Run(3,
                            "INSERT INTO zeb.files(name, tag, format, spec, records, seq, last_id, "
                            "counts, changes) VALUES($1::text, $2::text, $3::bigint, $4::bytea, 0, 0, "
                            "0, $5::bytea, 0)",
                            {name, std::string_view(tag), int64_t(kFormat),
                             std::span<const uint8_t>(spec.bytes), std::span<const uint8_t>(counts)}),
                  kFileInUse);
  if (status == kOk) status = step(conn->Exec("COMMIT"), kFileInUse);
  if (status != kOk) {
    if (refusal != nullptr) *refusal = conn->Error();
    conn->Exec("ROLLBACK");
  }
  return status == kDiskFull || status == kAccessDenied || status == kFileInUse ||
                 status == kFileExists || status == kRecordManagerInactive || status == kOk
             ? status
             : kCreateError;
}

Status PgStore::Rename(const std::string& connection, const std::string& from, const std::string& to,
                      std::string& why) {
  if (from.empty() || to.empty()) return kInvalidFileName;
  std::unique_ptr<PgConnection> conn;
  if (Status s = Session(connection, false, conn, &why); s != kOk) return s;
  auto step = [&](PgResult r) { return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn, kFileInUse); };
  Status status = step(conn->Exec("BEGIN"));
  // Neither name may be open at any station, nor be made meanwhile.
  for (const std::string* name : {&from, &to}) {
    if (status != kOk) break;
    PgResult held = conn->Run(0, "SELECT pg_try_advisory_xact_lock($1::bigint)", {PgFileLockKey(*name)});
    status = !PgOk(held.get()) ? PgStatus(held.get(), *conn, kFileInUse)
             : *PQgetvalue(held.get(), 0, 0) != 1 ? kFileInUse
                                                  : kOk;
  }
  FileSpec spec;
  if (status == kOk) {
    PgResult old = conn->Run(4, "SELECT spec FROM zeb.files WHERE name = $1::text FOR UPDATE", {from});
    if (!PgOk(old.get())) {
      status = PgStatus(old.get(), *conn, kFileInUse);
    } else if (PQntuples(old.get()) == 0) {
      status = kFileNotFound;
    } else {
      const std::string_view bytes = PgBytes(old.get(), 0, 0);
      if (ParseFileSpec({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, spec) != kOk)
        status = kIoError;
    }
  }
  if (status == kOk) {
    PgResult there = conn->Run(5, "SELECT 1 FROM zeb.files WHERE name = $1::text", {to});
    status = !PgOk(there.get()) ? PgStatus(there.get(), *conn, kFileInUse)
             : PQntuples(there.get()) > 0 ? kFileExists
                                          : kOk;
  }
  if (status == kOk) {
    // Table names are the engine's own (hex or hash tags), never the caller's text.
    const std::string old_tag = TableTag(from), new_tag = TableTag(to);
    std::string sql = "ALTER TABLE " + RecordsTable(old_tag) + " RENAME TO \"r_" + new_tag + "\";";
    for (size_t k = 0; k < spec.keys.size(); ++k)
      sql += "ALTER TABLE " + KeyTable(old_tag, k) + " RENAME TO \"k" + std::to_string(k) + "_" + new_tag + "\";";
    status = step(conn->Exec(sql));
    if (status == kOk)
      status = step(conn->Run(6, "UPDATE zeb.files SET name = $2::text, tag = $3::text WHERE name = $1::text",
                              {from, to, std::string_view(new_tag)}));
  }
  if (status == kOk) status = step(conn->Exec("COMMIT"));
  if (status != kOk) {
    why = conn->Error();
    conn->Exec("ROLLBACK");
  }
  return status;
}

namespace {

// The layout of the file `name` and the object id of its records table.
Status ReadLayout(PgConnection& conn, const std::string& name, FileSpec& spec, int64_t& made) {
  PgResult row = conn.Run(1, "SELECT format::bigint, spec, tag FROM zeb.files WHERE name = $1::text", {name});
  if (!PgOk(row.get())) return PgStatus(row.get(), conn, kFileInUse);
  if (PQntuples(row.get()) == 0) return kFileNotFound;
  const std::string_view bytes = PgBytes(row.get(), 0, 1);
  if (PgInt64(row.get(), 0, 0) != kFormat) return kNotRecordManagerFile;
  if (ParseFileSpec({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, spec) != kOk ||
      spec.bytes.size() != bytes.size() || PgBytes(row.get(), 0, 2) != TableTag(name))
    return kIoError;  // the stored file layout is damaged
  // Every table must be there; a file that lost one is damaged.
  const std::string tag = TableTag(name);
  for (size_t k = 0; k <= spec.keys.size(); ++k) {
    const std::string table = k == 0 ? RecordsTable(tag) : KeyTable(tag, k - 1);
    PgResult there = conn.Run(2, "SELECT to_regclass($1::text)::oid::bigint", {std::string_view(table)});
    if (!PgOk(there.get())) return PgStatus(there.get(), conn, kFileInUse);
    if (PQgetisnull(there.get(), 0, 0)) return kIoError;
    // The records table's object id tells this file from one made anew
    // under its name.
    if (k == 0) made = PgInt64(there.get(), 0, 0);
  }
  return kOk;
}

// Takes the file's lock shared. A Create holding it makes the file anew
// or replaces it: a new file is there only once that Create commits (as an
// embedded file appears whole), so none yet is 12 and the caller's own
// Create meets the one in flight; a file being replaced is waited out, for
// as long as a lock.
Status LockShared(PgConnection& conn, const std::string& name) {
  PgResult tried = conn.Run(3, "SELECT pg_try_advisory_lock_shared($1::bigint)", {PgFileLockKey(name)});
  if (!PgOk(tried.get())) return PgStatus(tried.get(), conn, kFileInUse);
  if (*PQgetvalue(tried.get(), 0, 0) == 1) return kOk;
  PgResult row = conn.Run(1, "SELECT format::bigint, spec, tag FROM zeb.files WHERE name = $1::text", {name});
  if (!PgOk(row.get())) return PgStatus(row.get(), conn, kFileInUse);
  if (PQntuples(row.get()) == 0) return kFileNotFound;
  PgResult held = conn.Run(0, "SELECT pg_advisory_lock_shared($1::bigint)", {PgFileLockKey(name)});
  return PgOk(held.get()) ? kOk : PgStatus(held.get(), conn, kFileInUse);
}

}  // namespace

// A station that found no file, or a damaged one, lets go of the name at
// once: a server releases a closed session's locks only when its backend
// has ended, and another station's Create of the missing file would meet
// the lock meanwhile (85).
Status PgStore::Attach(PgConnection& conn, const std::string& name, FileSpec& spec, int64_t& made) {
  Status s = LockShared(conn, name);
  if (s == kOk) s = ReadLayout(conn, name, spec, made);
  if (s != kOk && !conn.Lost()) conn.Exec("SELECT pg_advisory_unlock_all()");
  return s;
}

Status PgStore::Open(const std::string& connection, const std::string& name, bool read_only,
                    std::unique_ptr<RecordStore>& out, std::string* refusal) {
  if (name.empty()) return kInvalidFileName;
  std::unique_ptr<PgConnection> conn;
  if (Status s = Session(connection, false, conn, refusal); s != kOk) return s;
  FileSpec spec;
  int64_t made = 0;
  if (Status s = Attach(*conn, name, spec, made); s != kOk) {
    if (refusal != nullptr && s != kFileNotFound) *refusal = conn->Error();
    return s;
  }
  out.reset(new PgStore(std::move(conn), connection, name, std::move(spec), made, read_only));
  return kOk;
}

PgStore::PgStore(std::unique_ptr<PgConnection> conn, std::string connection, std::string name,
               FileSpec spec, int64_t made, bool read_only)
    : conn_(std::move(conn)), connection_(std::move(connection)), name_(std::move(name)),
      tag_(TableTag(name_)), made_(made), spec_(std::move(spec)), read_only_(read_only) {}

bool PgStore::Reopen() {
  std::unique_ptr<PgConnection> conn;
  std::string why;
  Status s = Session(connection_, false, conn, &why);
  FileSpec spec;
  int64_t made = 0;
  if (s == kOk) s = Attach(*conn, name_, spec, made);
  // Positions and versions of a file made anew would name other records.
  if (s == kOk && (made != made_ || spec.bytes != spec_.bytes)) {
    reopen_failure_ = name_ + " was created anew while the database server was away: open it again";
    return false;
  }
  if (s != kOk) {
    reopen_failure_ = !why.empty() ? why : conn != nullptr ? conn->Error() : "";
    return false;
  }
  conn_ = std::move(conn);
  ahead_for_ = -1;
  return true;
}

std::string PgStore::FailureReason() const {
  return !reopen_failure_.empty() ? reopen_failure_ : conn_->Error();
}

// The file's lock goes before the session does: a server releases the
// locks of a closed session only when its backend has ended, which a Create
// or rename right after this Close could otherwise meet (85).
PgStore::~PgStore() {
  EndBatch();
  if (!conn_->Lost()) conn_->Exec("SELECT pg_advisory_unlock_all()");
}

std::string PgStore::Sql(size_t slot) const {
  if (slot < kPgFixedSlotCount) return PgFixedSql(slot, tag_, spec_.keys.size());
  const size_t key_slot = slot - kPgFixedSlotCount;
  return PgKeySql(tag_, int(key_slot / kPgKeyQueryCount), int(key_slot % kPgKeyQueryCount));
}

// Slots below kPgOpenSlots are the Open and Create statements above.
PgResult PgStore::Run(size_t slot, std::initializer_list<PgValue> values) {
  return conn_->Run(kPgOpenSlots + slot, Sql(slot), values);
}

PgResult PgStore::KeyRun(int key, int query, std::initializer_list<PgValue> values) {
  return Run(kPgFixedSlotCount + size_t(key) * kPgKeyQueryCount + size_t(query), values);
}

Status PgStore::IntegrityOnce(bool& ok) {
  ok = false;
  FileCounters counters;
  if (Status s = ReadStoredCounters(counters, false); s != kOk) return s;
  PgResult r = Run(kPgIntegritySlot, {counters.records});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kFileInUse);
  ok = PQntuples(r.get()) == 1 && *PQgetvalue(r.get(), 0, 0) == 1;
  return kOk;
}

}  // namespace zeb
