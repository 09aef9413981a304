// Where the database-server engine keeps its files: everything lives in
// the schema "zeb", marked as ours by its table zeb_database.
//   zeb.zeb_database(program, format)     one row: "zeb record manager", 1
//   zeb.files(name, tag, format, spec,    one row per file: its DOS name,
//             records, seq, last_id,      the Create buffer, the record
//             counts, changes)            count, the last insertion number
//                                         and record id given, each key's
//                                         count of distinct values (u64
//                                         little-endian each) and a counter
//                                         every write adds 1 to
//   zeb."r_TAG"(id, version, seqs, data)  the records, as in the embedded file
//   zeb."kN_TAG"(image, seq, id)          key N, primary key (image, seq):
//                                         bytea order is memcmp, so the key
//                                         order is the embedded engine's
// The file's name is its path relative to its data directory, upper-cased
// (engine_choice.h); TAG is that name in lower-case hex when it has at most
// 28 bytes (so that the table names fit PostgreSQL's 63-byte identifiers),
// else "h" and 32 hex digits of a hash of it: a table name holds no
// character of the caller's.
#pragma once

#include <string>

#include "platform/recordmgr/codes.h"
#include "platform/recordmgr/pg_connection.h"

namespace zeb {

constexpr const char* kDatabaseProgram = "zeb record manager";

// The tag of a file's tables.
std::string TableTag(const std::string& name);
std::string RecordsTable(const std::string& tag);
std::string KeyTable(const std::string& tag, size_t key);

// Checks that the schema is ours. With `create`, makes it when the
// database has none. kOk; 12 when there is none (and not `create`); 30
// when the schema "zeb" belongs to another program (left as it is), with
// the reason in `why`; another status when the server fails, with the
// server's reason in `why` (a role without CREATE: "permission denied for
// database ...").
Status CheckSchema(PgConnection& conn, bool create, std::string& why);

}  // namespace zeb
