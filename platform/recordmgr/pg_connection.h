// A libpq session of the database-server engine. Every statement that
// carries a value is prepared once and run with bound parameters, values
// and results in binary form: no record, key or file name is ever part of
// SQL text.
//
// Every call has a time limit, so that a server that stops answering
// without closing the connection (a paused host, a cut network) cannot
// hold a program for ever: the connection's own (connect_timeout, TCP
// keepalives and tcp_user_timeout, defaults below that the connection
// string may override), the server's statement_timeout (set to the limit
// unless the role, database or connection string sets one), and this
// side's wait for each answer: the limit and 1 s more, after which the
// session is dropped (its transaction, if any, rolled back by the server)
// and the call fails as a lost server. The limit is ZEB_DATABASE_TIMEOUT
// seconds, 30 when it is unset.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recordmgr/codes.h"

namespace zeb {

struct PgResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

// One bound value: bytes as they are (bytea, text) or an int8.
class PgValue {
 public:
  PgValue(std::string_view bytes) : data_(bytes.data()), length_(int(bytes.size())) {}
  PgValue(const std::string& bytes) : PgValue(std::string_view(bytes)) {}
  PgValue(std::span<const uint8_t> bytes)
      : data_(reinterpret_cast<const char*>(bytes.data())), length_(int(bytes.size())) {}
  PgValue(int64_t value);
  const char* data() const { return data_; }
  int length() const { return length_; }

 private:
  char number_[8];
  const char* data_;
  int length_;
};

class PgConnection {
 public:
  // Connects with `connection` (a libpq connection string). Null on
  // failure, with `why` saying which server and what went wrong.
  static std::unique_ptr<PgConnection> Connect(const std::string& connection, std::string& why);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs statement `slot`, prepared from `sql` on its first use.
  PgResult Run(size_t slot, const std::string& sql, std::initializer_list<PgValue> values);
  // Runs SQL text that holds no value (transaction control, DDL of names
  // made by the engine itself).
  PgResult Exec(const std::string& sql);
  // Whether the session is gone (the server closed it, or it was dropped
  // at the time limit).
  bool Lost() const { return conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK; }
  // The number of statements the server answered on a session that stayed
  // up: a call during which it did not move had nothing of it done.
  uint64_t Answered() const { return answered_; }
  // Whether the session was dropped because the server did not answer in time.
  bool TimedOut() const { return timed_out_; }
  // Whether a statement of the open transaction failed (it can only roll back).
  bool InFailedTransaction() const {
    return conn_ == nullptr || PQtransactionStatus(conn_) != PQTRANS_INTRANS;
  }
  // The server's reason for the last failure since ClearError: its error
  // message, or why the session was lost.
  const std::string& Error() const { return error_; }
  void ClearError();
  // Sets Error() from a failed result (the server's message), or from the
  // session when the result carries none.
  void NoteFailure(const PGresult* r);

 private:
  explicit PgConnection(PGconn* conn) : conn_(conn) {}
  // Waits for the answer of the statement just sent, within the limit.
  PgResult Answer(bool sent);
  void Drop(const std::string& why);
  PGconn* conn_;
  std::vector<bool> prepared_;
  bool timed_out_ = false;
  uint64_t answered_ = 0;
  std::string error_;
};

// The time limit of a server call, in seconds (ZEB_DATABASE_TIMEOUT).
int DatabaseTimeoutSeconds();

// Whether a result is a success (a command done or rows returned).
bool PgOk(const PGresult* r);
// The status of a failed statement, its reason noted in `conn`: 20 when
// the server is gone or did not answer in time, `busy` when a lock wait
// ran out or a deadlock was broken, 18 for a full disk, 46 without the
// privilege, 2 otherwise.
Status PgStatus(const PGresult* r, PgConnection& conn, Status busy);

int64_t PgInt64(const PGresult* r, int row, int column);
std::string_view PgBytes(const PGresult* r, int row, int column);

}  // namespace zeb
