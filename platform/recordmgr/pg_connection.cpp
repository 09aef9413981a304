// libpq sessions, prepared statements and the statuses of their failures.
#include "platform/recordmgr/pg_connection.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zeb {
namespace {

// Also the fallback for a ZEB_DATABASE_TIMEOUT that is not a number from 1 to 86400.
constexpr int kDefaultTimeoutSeconds = 30;
// The server's own statement_timeout ends a slow statement first.
constexpr int kAnswerGraceSeconds = 1;

std::string Trimmed(const char* text) {
  std::string s = text != nullptr ? text : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// libpq's messages go on with hints on further lines.
std::string FirstLine(const char* text) {
  const std::string s = Trimmed(text);
  return s.substr(0, s.find('\n'));
}

}  // namespace

// Binary parameters travel in network byte order, highest byte first: 258 becomes six zero bytes,
// then 1 and 2. PgInt64 is the reverse.
PgValue::PgValue(int64_t value) : data_(number_), length_(8) {
  for (int i = 0; i < 8; ++i) number_[i] = char(uint64_t(value) >> (56 - 8 * i));
}

int DatabaseTimeoutSeconds() {
  const char* env = std::getenv("ZEB_DATABASE_TIMEOUT");
  if (env == nullptr || *env == '\0') return kDefaultTimeoutSeconds;
  char* end = nullptr;
  const long seconds = std::strtol(env, &end, 10);
  // The whole text must be digits for the value to count: "60" gives 60, while "60s", "0" and
  // "90000" give the default of 30.
  return *end == '\0' && seconds > 0 && seconds <= 86400 ? int(seconds) : kDefaultTimeoutSeconds;
}

std::unique_ptr<PgConnection> PgConnection::Connect(const std::string& connection,
                                                     std::string& why) {
  const std::string limit = std::to_string(DatabaseTimeoutSeconds());
  // tcp_user_timeout is in milliseconds, the other limits in seconds: "30" becomes "30000".
  const std::string user_timeout = limit + "000";
  // The defaults come first: what the connection string names wins.
  const char* keywords[] = {"connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval",
                            "keepalives_count", "tcp_user_timeout", "fallback_application_name",
                            "dbname", nullptr};
  // Pairs with `keywords` by index, so both arrays must change together. The final argument 1 of
  // the connect call makes libpq expand the dbname value as a whole connection string.
  const char* values[] = {limit.c_str(), "1", "10", "5", "3", user_timeout.c_str(), "zeb",
                          connection.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
    why = "the database server (" + connection + ") cannot be reached: " +
          FirstLine(conn != nullptr ? PQerrorMessage(conn) : "out of memory");
    // Needed after a failed connect too, as libpq still hands out an object then; the message has
    // to be read before this.
    PQfinish(conn);
    return nullptr;
  }
  // The server's notices would land on the program's screen.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  // From here sends return without waiting for the socket, so that Answer does the waiting itself,
  // against its deadline.
  PQsetnonblocking(conn, 1);
  std::unique_ptr<PgConnection> session(new PgConnection(conn));
  // The server ends a statement at the limit itself, leaving the session
  // usable, unless the office set a limit of its own.
  PgResult r = session->Exec("SELECT set_config('statement_timeout', '" + limit +
                             "s', false) WHERE current_setting('statement_timeout') = '0'");
  if (!PgOk(r.get())) {
    session->NoteFailure(r.get());
    why = "the database server (" + connection + ") fails: " + session->Error();
    return nullptr;
  }
  return session;
}

PgConnection::~PgConnection() { PQfinish(conn_); }

// Gives the session up for good: an answer still under way could otherwise be taken for that of
// the next statement. With conn_ null, Run and Exec return null at once and the reason stays in
// error_.
void PgConnection::Drop(const std::string& why) {
  PQfinish(conn_);
  conn_ = nullptr;
  timed_out_ = true;
  error_ = why;
}

// Finishes a statement that a PQsend call has started: flushes it, reads its results to the end
// and returns the one that counts. Null means that sending failed, the time ran out or libpq had
// no result; the reason is then in error_.
PgResult PgConnection::Answer(bool sent) {
  if (!sent) {
    NoteFailure(nullptr);
    return nullptr;
  }
  const int limit = DatabaseTimeoutSeconds();
  // One deadline covers sending and all results together: with a limit of 30 it lies 31 seconds
  // ahead.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit + kAnswerGraceSeconds);
  // Waits until the socket is ready for `events` or the deadline passes.
  auto wait = [&](short events) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{PQsocket(conn_), events, 0};
    if (fd.fd < 0) return true;  // libpq reports the lost socket
    int ready;
    do {
      ready = ::poll(&fd, 1, int(std::min<int64_t>(left.count(), INT32_MAX)));
    } while (ready < 0 && errno == EINTR);
    return ready != 0;
  };
  const std::string late = "no answer within " + std::to_string(limit) + " s";
  for (int flushed; (flushed = PQflush(conn_)) != 0;) {
    if (flushed < 0) break;
    // Waits for input as well as for room to send: a server that is itself blocked on sending
    // takes nothing more until its output is read.
    if (!wait(POLLIN | POLLOUT)) {
      Drop(late);
      return nullptr;
    }
    if (!PQconsumeInput(conn_)) break;
  }
  // The first failure, else the last result (a text of several statements
  // stops at its first failure, as PQexec does).
  PGresult* kept = nullptr;
  // libpq accepts no new command until PQgetResult has returned null, so the loop reads on even
  // after a failure.
  for (;;) {
    while (PQisBusy(conn_)) {
      if (!wait(POLLIN)) {
        PQclear(kept);
        Drop(late);
        return nullptr;
      }
      if (!PQconsumeInput(conn_)) break;
    }
    PGresult* r = PQgetResult(conn_);
    if (r == nullptr) break;
    if (kept != nullptr && !PgOk(kept)) {
      PQclear(r);
    } else {
      PQclear(kept);
      kept = r;
    }
  }
  if (!PgOk(kept)) NoteFailure(kept);
  // An SQL error counts as an answer too; a result that libpq made up for a broken connection does
  // not.
  if (kept != nullptr && PQstatus(conn_) == CONNECTION_OK) ++answered_;
  return PgResult(kept);
}

// Prepares the statement at the first use of its slot and afterwards runs it by name. `sql` is
// ignored once the slot is prepared, so a slot must always go with the same text. At most eight
// values fit the arrays below.
PgResult PgConnection::Run(size_t slot, const std::string& sql,
                           std::initializer_list<PgValue> values) {
  if (conn_ == nullptr) return nullptr;
  if (slot >= prepared_.size()) prepared_.resize(slot + 1, false);
  const std::string name = "z" + std::to_string(slot);
  if (!prepared_[slot]) {
    PgResult prepared = Answer(PQsendPrepare(conn_, name.c_str(), sql.c_str(), 0, nullptr) == 1);
    // The slot stays unmarked after a failure, so the next call tries to prepare it again.
    if (!PgOk(prepared.get())) return prepared;
    prepared_[slot] = true;
  }
  const char* data[8];
  int lengths[8], formats[8];
  int n = 0;
  for (const PgValue& v : values) {
    data[n] = v.data();
    lengths[n] = v.length();
    formats[n] = 1;
    ++n;
  }
  // The final 1 asks for binary results, the form PgInt64 reads.
  return Answer(PQsendQueryPrepared(conn_, name.c_str(), n, data, lengths, formats, 1) == 1);
}

// Takes several statements in one text, but its results come as text and not in binary as Run's
// do.
PgResult PgConnection::Exec(const std::string& sql) {
  if (conn_ == nullptr) return nullptr;
  return Answer(PQsendQuery(conn_, sql.c_str()) == 1);
}

void PgConnection::ClearError() {
  if (conn_ != nullptr) error_.clear();  // a dropped session keeps why
}

// Prefers the server's primary message, then the connection's own. After Drop neither is there,
// and the reason noted by Drop stays.
void PgConnection::NoteFailure(const PGresult* r) {
  const char* primary = r != nullptr ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (primary != nullptr && *primary != '\0') {
    error_ = primary;
  } else if (conn_ != nullptr) {
    error_ = FirstLine(PQerrorMessage(conn_));
  }
}

bool PgOk(const PGresult* r) {
  const ExecStatusType s = PQresultStatus(r);
  return r != nullptr && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
}

// Turns a failure into a record-manager status by its SQLSTATE. `busy` is what the caller wants
// reported for a lock conflict. A lost session is tested first, since it may leave no result to
// look at.
Status PgStatus(const PGresult* r, PgConnection& conn, Status busy) {
  if (r != nullptr && !PgOk(r)) conn.NoteFailure(r);
  if (conn.Lost()) return kRecordManagerInactive;
  const char* state = r != nullptr ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  // Errors raised by libpq itself carry no SQLSTATE.
  if (state == nullptr) return kIoError;
  if (!std::strcmp(state, "57014")) return kRecordManagerInactive;  // statement_timeout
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
  // Anything but eight bytes gives 0, and so does an SQL NULL, whose length is 0.
  if (PQgetlength(r, row, column) != 8) return 0;
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return int64_t(v);
}

// The view points into `r` and ends with it; it may hold zero bytes, as the length comes from
// libpq.
std::string_view PgBytes(const PGresult* r, int row, int column) {
  return {PQgetvalue(r, row, column), size_t(PQgetlength(r, row, column))};
}

}  // namespace zeb
