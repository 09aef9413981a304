/*
 * Works through the engine choice, the connection and the schema check in that order, and returns
 * the text of the first that fails, or an empty string.
 */
#include "platform/recordmgr/server_check.h"

#include "platform/recordmgr/engine_choice.h"
#include "platform/recordmgr/pg_connection.h"
#include "platform/recordmgr/pg_schema.h"

namespace zeb {

std::string DatabaseServerProblem(const std::string& directory) {
  const EngineChoice choice = EngineFor(directory + "/" + kDatabaseConfName);
  if (!choice.problem.empty() || choice.connection.empty()) return choice.problem;
  std::string why;
  std::unique_ptr<PgConnection> conn = PgConnection::Connect(choice.connection, why);
  if (conn == nullptr) return why;
  const Status s = CheckSchema(*conn, false, why);
  if (s == kOk) return "";
  if (s == kFileNotFound)
    return "the database server (" + choice.connection +
           ") has no record-manager schema zeb in that database: zebdb init makes it";
  // A reason CheckSchema gave is kept; an empty one must be replaced, as callers read an empty
  // string as success.
  if (why.empty()) why = "the database server (" + choice.connection + ") fails: " + conn->Error();
  return why;
}

}  // namespace zeb
