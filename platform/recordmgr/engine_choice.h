// Which engine holds the files of a data directory. A file ZEBDB.CONF in
// the directory (one line: a libpq connection string such as
// "host=officeserver dbname=zeb user=appraiser") puts its files, and those
// of its subdirectories, on that database server; the nearest ZEBDB.CONF
// above a file decides. Without one, ZEB_DATABASE in the environment does
// for the files under the current directory. Every other file is an
// embedded SQLite file. On the server a file is named by its path relative
// to that directory (1/ZEBCOMPS.DAT and 2/ZEBCOMPS.DAT are two files).
//
// A password never belongs in ZEBDB.CONF (it is refused): it comes from
// ~/.pgpass or PGPASSFILE. So that nobody else can point a station, and
// its password, at another server, a ZEBDB.CONF that others may write
// (writable by group or world, or owned by another user than this one or
// root) is refused, as ssh refuses such files of its own.
#pragma once

#include <string>

namespace zeb {

constexpr const char* kDatabaseConfName = "ZEBDB.CONF";

struct EngineChoice {
  std::string connection;  // empty: the embedded engine
  std::string name;        // the file's name on the server (DatabaseFileName)
  std::string problem;     // set when ZEBDB.CONF cannot be used, and why
};

// The choice for the file at host path `path`.
EngineChoice EngineFor(const std::string& path);

// The name on the server of a file at `relative` (a path relative to its
// data directory, '/' between directories): upper-cased, as DOS names are
// case-blind. Empty when `relative` is not a plain relative path (empty,
// absolute, a "." or ".." part, an empty part or a control character) or
// longer than kMaxDatabaseFileName.
std::string DatabaseFileName(const std::string& relative);
constexpr size_t kMaxDatabaseFileName = 255;

}  // namespace zeb
