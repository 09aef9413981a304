// The schema of the database-server engine and the names of its tables.
#include "platform/recordmgr/pg_schema.h"

#include <cstdint>

namespace zeb {
namespace {

// Longer names get a hashed tag: "k99_" and 56 hex digits fill 60 of an
// identifier's 63 bytes.
constexpr size_t kMaxHexTagName = 28;

// The same number serializes every creation of the schema. It is a
// session's lock, taken before the transaction that makes the schema: a
// transaction that began before another station's commit may go on
// finding no schema in its cached catalog (and fail on "already exists")
// even after waiting for that station, while a new one sees the commit.
constexpr const char* kSchemaLockSql = "SELECT pg_advisory_lock(5917476373151080448)";
constexpr const char* kSchemaUnlockSql = "SELECT pg_advisory_unlock(5917476373151080448)";

// Both functions give NULL for a missing name instead of an error, so an empty database can be
// asked too.
constexpr const char* kSchemaStateSql =
    "SELECT to_regnamespace('zeb') IS NOT NULL, to_regclass('zeb.zeb_database') IS NOT NULL";

// The marker row must match what SchemaState compares, kDatabaseProgram and format 1, or a schema
// just made would be taken for another program's.
constexpr const char* kSchemaSql =
    "CREATE SCHEMA zeb;"
    "CREATE TABLE zeb.zeb_database(program text NOT NULL, format integer NOT NULL);"
    "INSERT INTO zeb.zeb_database VALUES('zeb record manager', 1);"
    "CREATE TABLE zeb.files(name text PRIMARY KEY, tag text NOT NULL UNIQUE, "
    "format integer NOT NULL, spec bytea NOT NULL, records bigint NOT NULL, "
    "seq bigint NOT NULL, last_id bigint NOT NULL, counts bytea NOT NULL, "
    "changes bigint NOT NULL)";

// 0 no schema, 1 ours, 2 another program's; -1 when the server failed.
int SchemaState(PgConnection& conn, Status& failure) {
  PgResult r = conn.Exec(kSchemaStateSql);
  if (!PgOk(r.get()) || PQntuples(r.get()) != 1) {
    failure = PgStatus(r.get(), conn, kFileInUse);
    return -1;
  }
  // Booleans arrive as the text t or f. A schema without the marker table counts as another
  // program's, even if it is empty.
  if (*PQgetvalue(r.get(), 0, 0) != 't') return 0;
  if (*PQgetvalue(r.get(), 0, 1) != 't') return 2;
  PgResult marker = conn.Exec("SELECT program, format FROM zeb.zeb_database");
  if (!PgOk(marker.get())) {
    failure = PgStatus(marker.get(), conn, kFileInUse);
    // When the marker table is there but reading it gives kIoError, the schema is treated as
    // foreign; other statuses are passed on as server failures.
    return failure == kIoError ? 2 : -1;
  }
  return PQntuples(marker.get()) == 1 && std::string(PQgetvalue(marker.get(), 0, 0)) == kDatabaseProgram &&
                 std::string(PQgetvalue(marker.get(), 0, 1)) == "1"
             ? 1
             : 2;
}

}  // namespace

std::string TableTag(const std::string& name) {
  static const char kHex[] = "0123456789abcdef";
  std::string tag;
  auto hex = [&](unsigned char c) {
    tag += kHex[c >> 4];
    tag += kHex[c & 15];
  };
  if (name.size() <= kMaxHexTagName) {
    for (unsigned char c : name) hex(c);
    return tag;
  }
  // Two 64-bit FNV-1a hashes of different seeds: 128 bits.
  tag = "h";
  for (uint64_t h : {uint64_t(14695981039346656037u), uint64_t(0x6a09e667f3bcc908u)}) {
    for (unsigned char c : name) h = (h ^ c) * 1099511628211u;
    for (int i = 7; i >= 0; --i) hex(static_cast<unsigned char>(h >> (8 * i)));
  }
  return tag;
}

std::string RecordsTable(const std::string& tag) { return "zeb.\"r_" + tag + "\""; }

// A 28-byte name makes 56 digits, so key 12 yields "k12_" and 60 bytes in all.
std::string KeyTable(const std::string& tag, size_t key) {
  return "zeb.\"k" + std::to_string(key) + "_" + tag + "\"";
}

Status CheckSchema(PgConnection& conn, bool create, std::string& why) {
  Status failure = kOk;
  int state = SchemaState(conn, failure);
  if (state == 0 && create) {
    // Two stations may meet an empty database together: one makes it.
    PgResult lock = conn.Exec(kSchemaLockSql);
    if (!PgOk(lock.get())) {
      failure = PgStatus(lock.get(), conn, kFileInUse);
      state = -1;
    } else {
      PgResult begin = conn.Exec("BEGIN");
      state = SchemaState(conn, failure);
      PgResult made = state == 0 ? conn.Exec(kSchemaSql) : nullptr;
      const bool ok = state != 0 || PgOk(made.get());
      if (!ok) failure = PgStatus(made.get(), conn, kFileInUse);
      PgResult end = conn.Exec(ok ? "COMMIT" : "ROLLBACK");
      if (ok && !PgOk(end.get())) failure = PgStatus(end.get(), conn, kFileInUse);
      if (state == 0) state = failure == kOk ? 1 : -1;
      conn.Exec(kSchemaUnlockSql);
    }
  }
  switch (state) {
    case 0: return kFileNotFound;
    case 1: return kOk;
    case 2:
      why = "the schema zeb of this database belongs to another program; it is left as it is";
      return kNotRecordManagerFile;
    default:
      why = "the database server refuses: " + conn.Error();
      return failure;
  }
}

}  // namespace zeb
