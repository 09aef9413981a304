// Reading ZEBDB.CONF and ZEB_DATABASE.
#include "platform/recordmgr/engine_choice.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/recordmgr/file_system.h"

namespace zeb {
namespace {

// The bounds of the kept text come from the first and last characters that are not blank, so
// blanks inside it stay.
std::string Trimmed(std::string s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks ends here; otherwise substr would get npos as its start and throw.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Empty when the string parses and names no password; else the problem.
std::string CheckConnection(const std::string& connection, const std::string& where) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
  if (options == nullptr) {
    std::string problem = where + " is not a valid connection string: " +
                          Trimmed(error != nullptr ? error : "out of memory");
    PQfreemem(error);
    return problem;
  }
  bool password = false;
  // The parse fills val from the string alone, so a PGPASSWORD in the environment does not count,
  // nor does an empty password=.
  for (PQconninfoOption* o = options; o->keyword != nullptr; ++o)
    if (std::strcmp(o->keyword, "password") == 0 && o->val != nullptr && *o->val != '\0')
      password = true;
  PQconninfoFree(options);
  return password ? where + " names a password; keep it in ~/.pgpass or PGPASSFILE instead" : "";
}

}  // namespace

// The connection is filled in even when problem is set, so a caller looks at problem first.
EngineChoice EngineFor(const std::string& path) {
  EngineChoice choice;
  const std::string conf = DirectoryOf(PlainPath(path)) + "/" + kDatabaseConfName;
  std::ifstream in(conf);
  // A ZEBDB.CONF that opens settles the choice, good or bad: this branch returns before
  // ZEB_DATABASE is read.
  if (in) {
    // Only the first line counts; if it is blank that is a problem, not a reason to go on to the
    // environment.
    std::getline(in, choice.connection);
    choice.connection = Trimmed(choice.connection);
    if (choice.connection.empty()) choice.problem = conf + " is empty";
    if (choice.problem.empty()) choice.problem = CheckConnection(choice.connection, conf);
    return choice;
  }
  if (const char* env = std::getenv("ZEB_DATABASE"); env != nullptr && *env != '\0') {
    choice.connection = Trimmed(env);
    choice.problem = CheckConnection(choice.connection, "ZEB_DATABASE");
  }
  return choice;
}

}  // namespace zeb
