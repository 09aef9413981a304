// A libpq session of the database-server engine. Every statement that
// carries a value is prepared once and run with bound parameters, values
// and results in binary form: no record, key or file name is ever part of
// SQL text.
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
  bool Lost() const { return PQstatus(conn_) != CONNECTION_OK; }
  // Whether a statement of the open transaction failed (it can only roll back).
  bool InFailedTransaction() const { return PQtransactionStatus(conn_) != PQTRANS_INTRANS; }
  std::string Error() const;

 private:
  explicit PgConnection(PGconn* conn) : conn_(conn) {}
  PGconn* conn_;
  std::vector<bool> prepared_;
};

// Whether a result is a success (a command done or rows returned).
bool PgOk(const PGresult* r);
// The status of a failed statement: 20 when the server is gone, `busy`
// when a lock wait ran out or a deadlock was broken, 18 for a full disk,
// 46 without the privilege, 2 otherwise.
Status PgStatus(const PGresult* r, const PgConnection& conn, Status busy);

int64_t PgInt64(const PGresult* r, int row, int column);
std::string_view PgBytes(const PGresult* r, int row, int column);

}  // namespace zeb
