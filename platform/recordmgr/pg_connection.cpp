// libpq sessions, prepared statements and the statuses of their failures.
#include "platform/recordmgr/pg_connection.h"

#include <cstring>

namespace zeb {
namespace {

std::string Trimmed(const char* text) {
  std::string s = text != nullptr ? text : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

// Most significant byte first, as a binary int8 travels: 258 ends in 01 02. data_ points into this
// object's own number_, so the value must stay in place while it is in use.
PgValue::PgValue(int64_t value) : data_(number_), length_(8) {
  for (int i = 0; i < 8; ++i) number_[i] = char(uint64_t(value) >> (56 - 8 * i));
}

std::unique_ptr<PgConnection> PgConnection::Connect(const std::string& connection,
                                                     std::string& why) {
  // The last argument of 1 has dbname expanded as a connection string. Keywords after it override
  // it, so the ten-second timeout holds whatever the string says, while an application_name in the
  // string wins over the fallback.
  const char* keywords[] = {"dbname", "fallback_application_name", "connect_timeout", nullptr};
  const char* values[] = {connection.c_str(), "zeb", "10", nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
    // PQerrorMessage points into conn, so the text is copied before PQfinish frees it.
    why = "the database server (" + connection + ") cannot be reached: " +
          Trimmed(conn != nullptr ? PQerrorMessage(conn) : "out of memory");
    PQfinish(conn);
    return nullptr;
  }
  // The server's notices would land on the program's screen.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

PgConnection::~PgConnection() { PQfinish(conn_); }

PgResult PgConnection::Run(size_t slot, const std::string& sql,
                           std::initializer_list<PgValue> values) {
  if (slot >= prepared_.size()) prepared_.resize(slot + 1, false);
  const std::string name = "z" + std::to_string(slot);
  // The slot alone names the statement: once prepared, `sql` is not looked at again, so a slot
  // must keep one text for the whole session. A failed prepare leaves the flag unset and is tried
  // again on the next call.
  if (!prepared_[slot]) {
    PgResult prepared(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
    if (!PgOk(prepared.get())) return prepared;
    prepared_[slot] = true;
  }
  // There is room for eight values, the most a statement may bind.
  const char* data[8];
  int lengths[8], formats[8];
  int n = 0;
  for (const PgValue& v : values) {
    data[n] = v.data();
    lengths[n] = v.length();
    formats[n] = 1;
    ++n;
  }
  // The final 1 asks for binary results, which PgInt64 counts on.
  return PgResult(PQexecPrepared(conn_, name.c_str(), n, data, lengths, formats, 1));
}

PgResult PgConnection::Exec(const std::string& sql) { return PgResult(PQexec(conn_, sql.c_str())); }

std::string PgConnection::Error() const { return Trimmed(PQerrorMessage(conn_)); }

bool PgOk(const PGresult* r) {
  const ExecStatusType s = PQresultStatus(r);
  return r != nullptr && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
}

Status PgStatus(const PGresult* r, const PgConnection& conn, Status busy) {
  // Asked first, because an error libpq raises itself on a broken connection carries no SQLSTATE
  // and would come out as kIoError.
  if (conn.Lost()) return kRecordManagerInactive;
  const char* state = r != nullptr ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  if (state == nullptr) return kIoError;
  // lock_not_available, deadlock_detected, serialization_failure
  if (!std::strcmp(state, "55P03") || !std::strcmp(state, "40P01") || !std::strcmp(state, "40001"))
    return busy;
  if (!std::strcmp(state, "53100")) return kDiskFull;
  if (!std::strcmp(state, "42501")) return kAccessDenied;
  // admin_shutdown, crash_shutdown, cannot_connect_now: the server is going
  if (!std::strncmp(state, "57P", 3) || !std::strncmp(state, "08", 2)) return kRecordManagerInactive;
  return kIoError;
}

int64_t PgInt64(const PGresult* r, int row, int column) {
  const auto* p = reinterpret_cast<const uint8_t*>(PQgetvalue(r, row, column));
  // A NULL has length 0 and reads as 0, as does a column of another width such as an int4.
  if (PQgetlength(r, row, column) != 8) return 0;
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return int64_t(v);
}

std::string_view PgBytes(const PGresult* r, int row, int column) {
  // The view points into `r` and is good only until that is cleared. A NULL looks the same as an
  // empty value.
  return {PQgetvalue(r, row, column), size_t(PQgetlength(r, row, column))};
}

}  // namespace zeb
