// Which engine holds the files of a data directory. A file ZEBDB.CONF in
// the directory (one line: a libpq connection string such as
// "host=officeserver dbname=zeb user=appraiser") puts its files on that
// database server; otherwise ZEB_DATABASE in the environment does, for
// every directory; otherwise they are embedded SQLite files. A password
// never belongs in ZEBDB.CONF (it is refused): it comes from ~/.pgpass or
// PGPASSFILE.
#pragma once

#include <string>

namespace zeb {

constexpr const char* kDatabaseConfName = "ZEBDB.CONF";

struct EngineChoice {
  std::string connection;  // empty: the embedded engine
  std::string problem;     // set when ZEBDB.CONF cannot be used, and why
};

// The choice for the file at host path `path`.
EngineChoice EngineFor(const std::string& path);

}  // namespace zeb
