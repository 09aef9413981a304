// zebdb [--server CONNECTION] init [--role NAME] | import DIR | export DIR | check
//       | rename FROM TO
// (export makes DIR when there is none)
// Sets up an office database server for the record manager and moves a
// data directory's keyed files onto it and back. The server is the one
// --server names, else the ZEBDB.CONF that covers the current directory,
// else ZEB_DATABASE. Files are named by their paths relative to DIR,
// subdirectories kept.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cli/standard_options.h"
#include "platform/recordmgr/engine_choice.h"
#include "platform/recordmgr/pg_connection.h"
#include "platform/recordmgr/pg_store.h"
#include "platform/recordmgr/pg_schema.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using zeb::Status;
using zeb::kDatabaseConfName;

// Kept as text because setenv takes text. It is ten minutes, and a default only: a
// ZEB_DATABASE_TIMEOUT already in the environment wins.
constexpr const char* kZebdbTimeoutSeconds = "600";

constexpr zeb::ProgramText kProgram = {
    "zebdb", "[--server CONNECTION] init [--role NAME] | import DIR | export DIR | check | rename FROM TO",
    "Sets up an office database server (PostgreSQL) for the keyed files and\n"
    "moves a data directory's keyed files onto it and back.\n"
    "\n"
    "  --server CONNECTION  the server as a libpq connection string (default:\n"
    "                       the ZEBDB.CONF of this directory, else ZEB_DATABASE)\n"
    "  init                 makes the schema and prints the office role's SQL,\n"
    "                       for the server's administrator to run\n"
    "  --role NAME          the office role (default: zeb_office_DATABASE)\n"
    "  import DIR           copies the keyed files of DIR and its subdirectories\n"
    "                       onto the server\n"
    "  export DIR           copies the server's files into DIR\n"
    "  check                compares every file's counts and indexes\n"
    "  rename FROM TO       gives the server's file FROM the name TO (names are\n"
    "                       paths relative to the data directory: 1/ZEBCOMPS.DAT)\n",
    zeb::kReadsDatabase};

// Only 1 takes the singular, so an empty file reads "0 records".
std::string Records(int64_t n) {
  return std::to_string(n) + (n == 1 ? " record" : " records");
}

// Copies every record of `from` into `to` in physical order, in one
// transaction of `to`.
Status CopyRecords(zeb::RecordFile& from, zeb::RecordFile& to, int64_t& copied) {
  // 65535 is the largest length a uint16_t can report, so any record Step can describe fits. Both
  // buffers are made once and used again for each record; Insert leaves the raw key in `key`,
  // which nobody reads here.
  std::vector<uint8_t> data(65535), key(255);
  if (Status s = to.BeginBatch(); s != zeb::kOk) return s;
  Status s = zeb::kOk;
  for (auto query = zeb::StepQuery::kFirst;; query = zeb::StepQuery::kNext) {
    // Set anew on each turn, because Step gets the room in `data` through it and leaves the
    // record's length there. Without this, a 100-byte record would leave room for only 100 bytes
    // at the next step.
    uint16_t length = uint16_t(data.size());
    s = from.Step(query, data, length);
    if (s != zeb::kOk) break;
    // Only the first `length` bytes are passed, since the rest of `data` may still hold bytes of a
    // longer record read before.
    if ((s = to.Insert({data.data(), length}, 0, key)) != zeb::kOk) break;
    // Counted after the Insert has succeeded, so the number is that of records handed over, not of
    // records read.
    ++copied;
  }
  // The end of the file is the one normal way out of the loop. An empty file gets here on its
  // first step and counts as a good copy of 0 records. After any other status the batch is still
  // ended, and the caller gets the status that stopped the copy.
  if (s != zeb::kEndOfFile) {
    to.EndBatch();
    return s;
  }
  // The status of ending the batch is the status of the whole copy: records inserted in a
  // transaction that could not be finished must not be reported as copied.
  return to.EndBatch();
}

// Opens `source`, creates `target` with its specification (never over a
// file that is there: 59) and copies the records.
template <typename CreateTarget, typename OpenTarget>
int CopyFile(const std::string& name, std::unique_ptr<zeb::RecordFile> source, CreateTarget create,
             OpenTarget open) {
  // Each step runs only while `s` is kOk, so the first failure is the one reported and the open
  // never follows a failed create. The source's specification goes over as its raw bytes, which
  // gives the target the same layout and keys.
  Status s = create(source->spec().bytes);
  std::unique_ptr<zeb::RecordFile> target;
  if (s == zeb::kOk) s = open(target);
  int64_t copied = 0;
  if (s == zeb::kOk) s = CopyRecords(*source, *target, copied);
  // Tested before the general failure to give it a plainer message. It still returns 1, which
  // Import and Export add to their faults, so a second run over the same files ends with exit
  // status 1.
  if (s == zeb::kFileExists) {
    std::printf("%s: already there, left as it is\n", name.c_str());
    return 1;
  }
  if (s != zeb::kOk) {
    std::printf("%s: status %d\n", name.c_str(), s);
    return 1;
  }
  std::printf("%s: %s\n", name.c_str(), Records(copied).c_str());
  return 0;
}

// The names are copied into strings because PQgetvalue points into the result, which goes when `r`
// does. The whole list is read before a caller opens the first file.
std::vector<std::string> ServerFiles(zeb::PgConnection& conn) {
  std::vector<std::string> names;
  zeb::PgResult r = conn.Exec("SELECT name FROM zeb.files ORDER BY name");
  if (zeb::PgOk(r.get()))
    for (int i = 0; i < PQntuples(r.get()); ++i) names.emplace_back(PQgetvalue(r.get(), i, 0));
  return names;
}

// `text` as an SQL identifier and as an SQL string.
std::string Identifier(const std::string& text) {
  // A double quote inside the name is doubled, so a"b becomes "a""b". The quotes also keep
  // capitals, which PostgreSQL would otherwise fold to lower case.
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Literal(const std::string& text) {
  // The same for a string: a single quote is doubled, so it's becomes 'it''s'.
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// The office role's SQL for database `db`: one statement, done whole or
// not at all, refused when the role exists and owns anything outside this
// database (another office's role).
std::string OfficeRoleSql(const std::string& db, const std::string& role) {
  const std::string r = Identifier(role), rl = Literal(role), dl = Literal(db);
  // The body's quote must not occur in the names it holds.
  std::string tag = "$office$";
  while ((db + role).find(tag) != std::string::npos) tag.insert(tag.size() - 1, "_");
  // `tag` opens and closes the DO body, so the single quotes inside need no doubling. A name
  // holding $office$ turns the tag into $office_$, and so on until it occurs in neither name. In
  // the body the checks of database and role come before the changes of owner and grants, and
  // RAISE EXCEPTION undoes the whole statement.
  return "-- Run by a role that may create roles and change owners (the server's\n"
         "-- administrator), in database " + db + ", e.g.\n"
         "--   sudo -u postgres psql -d " + db + " -v ON_ERROR_STOP=1 -f office.sql\n"
         "-- It does all or nothing, and stops if the role " + role + " already owns\n"
         "-- anything outside this database (another office's role: give\n"
         "-- zebdb init --role another name).\n"
         "DO " + tag + "\n"
         "DECLARE\n"
         "  office oid;\n"
         "  here oid := (SELECT oid FROM pg_database WHERE datname = current_database());\n"
         "  t text;\n"
         "BEGIN\n"
         "  IF current_database() <> " + dl + " THEN\n"
         "    RAISE EXCEPTION 'run this in database %, not %', " + dl + ", current_database();\n"
         "  END IF;\n"
         "  SELECT oid INTO office FROM pg_roles WHERE rolname = " + rl + ";\n"
         "  IF office IS NULL THEN\n"
         "    CREATE ROLE " + r + " NOLOGIN;\n"
         "  ELSIF EXISTS (SELECT 1 FROM pg_shdepend d WHERE d.refobjid = office AND d.deptype = 'o'\n"
         "                AND d.dbid <> here\n"
         "                AND NOT (d.classid = 'pg_database'::regclass AND d.objid = here))\n"
         "     OR EXISTS (SELECT 1 FROM pg_database WHERE datdba = office AND oid <> here) THEN\n"
         "    RAISE EXCEPTION 'role % owns objects outside database %: it is another office''s role',\n"
         "      " + rl + ", " + dl + ";\n"
         "  END IF;\n"
         "  EXECUTE format('ALTER SCHEMA zeb OWNER TO %I', " + rl + ");\n"
         "  FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'zeb' LOOP\n"
         "    EXECUTE format('ALTER TABLE zeb.%I OWNER TO %I', t, " + rl + ");\n"
         "  END LOOP;\n"
         "  EXECUTE format('REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC', " + dl + ");\n"
         "  EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', " + dl + ", " + rl + ");\n"
         "END\n"
         + tag + ";\n"
         "-- Then one login role per appraiser of this office, its password in that\n"
         "-- user's ~/.pgpass (never in the data directory):\n"
         "--   CREATE ROLE appraiser1 LOGIN PASSWORD '...' IN ROLE " + r + ";\n"
         "--   ALTER ROLE appraiser1 IN DATABASE " + Identifier(db) + " SET role = " + rl + ";\n"
         "-- (the tables a station makes then belong to the office role, which every\n"
         "-- appraiser of the office may drop and make again).\n";
}

// Prints the SQL and changes nothing on the server: main has already had CheckSchema make the
// schema, which the script's ALTER SCHEMA needs.
int Init(zeb::PgConnection& conn, const std::string& server, std::string role) {
  zeb::PgResult r = conn.Exec("SELECT current_database()");
  if (!zeb::PgOk(r.get())) {
    std::fprintf(stderr, "zebdb: %s\n", conn.Error().c_str());
    return 1;
  }
  // The name is asked of the server because a connection string may leave the database out, and
  // the script compares it with current_database() when it is run.
  const std::string db = PQgetvalue(r.get(), 0, 0);
  // An empty `role` means no --role was given; database north gets zeb_office_north.
  if (role.empty()) role = "zeb_office_" + db;
  // PostgreSQL cuts identifiers to 63 bytes, so two long names could end up as one role. size()
  // counts bytes, as the server does. The default's prefix takes 11 of them, which leaves 52 for
  // the database name.
  if (role.size() > 63) {
    std::fprintf(stderr, "zebdb: the role name %s is longer than 63 bytes: give --role NAME\n", role.c_str());
    return 2;
  }
  // The heading is an SQL comment too, so standard output as a whole can be saved and run as a
  // script. Errors go to standard error and stay out of it.
  std::printf("-- The record manager's schema zeb is ready on %s.\n%s", server.c_str(),
              OfficeRoleSql(db, role).c_str());
  return 0;
}

// A file that fails adds to `faults` and the walk goes on, so one bad file does not keep the
// others off the server.
int Import(const std::string& connection, const fs::path& dir) {
  int faults = 0;
  std::error_code ec;
  // With `ec` the iterator does not throw. A directory that cannot be opened sets it, the loop is
  // then not entered, and the message comes after the loop.
  fs::recursive_directory_iterator it(dir, ec), end;
  // increment(ec) stands in place of ++, which would throw on a failure part way through the tree.
  for (; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    if (!entry.is_regular_file()) continue;
    std::unique_ptr<zeb::RecordFile> source;
    // Opening the file is the test of whether it is a keyed one. Whatever does not open here is
    // passed over without a message and without counting as a fault.
    if (zeb::RecordFile::OpenEmbedded(entry.path().string(), true, source) != zeb::kOk) continue;
    // The part below `dir`, with forward slashes: /data/1/ZEBCOMPS.DAT under /data gives
    // 1/ZEBCOMPS.DAT. Files of the same name in different subdirectories so stay apart on the
    // server.
    const std::string relative = entry.path().lexically_relative(dir).generic_string();
    const std::string name = zeb::DatabaseFileName(relative);
    if (name.empty()) {
      std::printf("%s: no name on the server for it, left out\n", relative.c_str());
      ++faults;
      continue;
    }
    // The lambdas hold `connection` and `name` by reference, which is enough because CopyFile
    // calls them before it returns. `source` is moved in and closes when CopyFile ends.
    faults += CopyFile(
        name, std::move(source),
        [&](const std::vector<uint8_t>& spec) {
          std::string why;
          return zeb::PgStore::Create(connection, name, spec, true, &why);
        },
        [&](std::unique_ptr<zeb::RecordFile>& out) {
          return zeb::RecordFile::OpenOnServer(connection, name, false, out, nullptr);
        });
  }
  // An error of the walk itself, not of one file. The files copied before it stay on the server.
  if (ec) {
    std::printf("%s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  return faults == 0 ? 0 : 1;
}

int Export(const std::string& connection, zeb::PgConnection& conn, const fs::path& dir) {
  std::error_code ec;
  // A directory that is already there is no error for create_directories.
  fs::create_directories(dir, ec);
  if (ec) {
    std::printf("%s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  int faults = 0;
  for (const std::string& name : ServerFiles(conn)) {
    // Only a plain relative name stays inside DIR (a row named ../x or
    // /etc/x would not).
    if (zeb::DatabaseFileName(name) != name) {
      std::printf("%s: not a plain file name, not exported\n", name.c_str());
      ++faults;
      continue;
    }
    std::unique_ptr<zeb::RecordFile> source;
    std::string why;
    // A file that cannot be opened is reported and counted, and the export goes on with the next
    // name.
    if (Status s = zeb::RecordFile::OpenOnServer(connection, name, true, source, &why); s != zeb::kOk) {
      std::printf("%s: status %d%s\n", name.c_str(), s, why.empty() ? "" : (": " + why).c_str());
      ++faults;
      continue;
    }
    const fs::path path = dir / name;
    // A name such as 1/ZEBCOMPS.DAT needs DIR/1 before the file can be created in it, as SQLite
    // makes no directories.
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
      std::printf("%s: %s\n", path.parent_path().c_str(), ec.message().c_str());
      ++faults;
      continue;
    }
    // Import's copy the other way round: the source is on the server and the target is a new
    // SQLite file at `path`.
    faults += CopyFile(
        name, std::move(source),
        [&](const std::vector<uint8_t>& spec) { return zeb::SqliteStore::Create(path.string(), spec, true); },
        [&](std::unique_ptr<zeb::RecordFile>& out) { return zeb::RecordFile::OpenEmbedded(path.string(), false, out); });
  }
  return faults == 0 ? 0 : 1;
}

int Rename(const std::string& connection, const std::string& from_text, const std::string& to_text) {
  // The server is asked with the names in DatabaseFileName's form, the form Import stores them
  // under.
  const std::string from = zeb::DatabaseFileName(from_text), to = zeb::DatabaseFileName(to_text);
  // Both names are checked before the server is asked for anything, and the message shows the text
  // as it was typed, since the converted name is empty.
  for (const std::string* name : {&from_text, &to_text})
    if (zeb::DatabaseFileName(*name).empty()) {
      std::fprintf(stderr, "zebdb: %s: not a plain relative file name\n", name->c_str());
      return 2;
    }
  std::string why;
  const Status s = zeb::PgStore::Rename(connection, from, to, why);
  // Words for the three statuses a user can act on. For any other, `what` stays null and the
  // message falls back to `why`, then to the bare status number.
  const char* what = s == zeb::kFileNotFound ? "there is no such file on the server"
                     : s == zeb::kFileExists ? "a file of the new name is there; it is left as it is"
                     : s == zeb::kFileInUse  ? "a station has one of them open; try again when it is closed"
                                             : nullptr;
  if (s != zeb::kOk) {
    std::fprintf(stderr, "zebdb: %s: %s\n", from.c_str(),
                 what != nullptr ? what : (why.empty() ? ("status " + std::to_string(s)) : why).c_str());
    return 1;
  }
  std::printf("%s: now %s\n", from.c_str(), to.c_str());
  return 0;
}

int Check(const std::string& connection, zeb::PgConnection& conn) {
  int faults = 0;
  for (const std::string& name : ServerFiles(conn)) {
    std::unique_ptr<zeb::RecordFile> file;
    std::string why;
    const Status s = zeb::RecordFile::OpenOnServer(connection, name, true, file, &why);
    // The && matters: after a failed open there may be no file to ask.
    const bool ok = s == zeb::kOk && file->IntegrityOk();
    // A check can fail because the indexes disagree or because the server gave out during it. A
    // reason in `why` marks the second case, which is printed as "cannot be checked" instead of
    // FAULT.
    if (s == zeb::kOk && !ok) why = file->FailureReason();
    if (ok) {
      std::printf("%s: %s, ok\n", name.c_str(), Records(file->RecordCount()).c_str());
    } else if (!why.empty()) {
      // The server refused or failed: that says nothing of the file itself.
      std::printf("%s: cannot be checked: %s\n", name.c_str(), why.c_str());
      ++faults;
    } else {
      // Reached with no reason given: either the file opened and its check failed, or the open
      // returned nothing but a status.
      std::printf("%s: FAULT (%s)\n", name.c_str(),
                  s == zeb::kOk ? "counts or indexes disagree" : ("status " + std::to_string(s)).c_str());
      ++faults;
    }
  }
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  // Checking or copying a file of a million records takes minutes, not the
  // seconds a program's call may.
  ::setenv("ZEB_DATABASE_TIMEOUT", kZebdbTimeoutSeconds, 0);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string server;
  // --server is taken only in front of the command. Both words are then removed, so the tests
  // below see the command at args[0] whether or not it was given.
  if (args.size() >= 2 && args[0] == "--server") {
    server = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  std::string role;
  // Cut down to a bare init, which the test of the command's form accepts. An empty NAME is not
  // taken here, so the three words remain and end as a usage error.
  if (args.size() == 3 && args[0] == "init" && args[1] == "--role" && !args[2].empty()) {
    role = args[2];
    args.resize(1);
  }
  const bool dir_command = args.size() == 2 && (args[0] == "import" || args[0] == "export");
  const bool rename = args.size() == 3 && args[0] == "rename";
  // Past this test the number of arguments fits the command, and the calls at the end rely on that
  // when they use args[1] and args[2].
  if (!dir_command && !rename && !(args.size() == 1 && (args[0] == "init" || args[0] == "check"))) {
    return zeb::UsageError(kProgram);
  }
  // The configuration is looked up only without --server, so a faulty ZEBDB.CONF does not get in
  // the way of a server named outright.
  if (server.empty()) {
    const zeb::EngineChoice choice = zeb::EngineFor(kDatabaseConfName);
    if (!choice.problem.empty()) {
      std::fprintf(stderr, "zebdb: %s\n", choice.problem.c_str());
      return 1;
    }
    server = choice.connection;
  }
  if (server.empty()) {
    std::fputs("zebdb: no server: give --server, or set ZEB_DATABASE, or write ZEBDB.CONF here\n", stderr);
    return 2;
  }
  std::string why;
  std::unique_ptr<zeb::PgConnection> conn = zeb::PgConnection::Connect(server, why);
  if (conn == nullptr) {
    std::fprintf(stderr, "zebdb: %s\n", why.c_str());
    return 1;
  }
  // Only init and import may make the schema. The other commands work on files already there, so
  // for them a missing schema is an error that points to init.
  const bool make_schema = args[0] == "init" || args[0] == "import";
  if (const Status s = zeb::CheckSchema(*conn, make_schema, why); s != zeb::kOk) {
    if (s == zeb::kFileNotFound) why = "no record-manager schema on this server (zebdb init makes it)";
    std::fprintf(stderr, "zebdb: %s\n", why.c_str());
    return 1;
  }
  if (args[0] == "init") return Init(*conn, server, role);
  // Rename and Import get the connection string, not `conn`, because the store's calls connect by
  // it. Export and Check take both: `conn` lists the files and the string opens each one.
  if (args[0] == "rename") return Rename(server, args[1], args[2]);
  if (args[0] == "import") return Import(server, args[1]);
  if (args[0] == "export") return Export(server, *conn, args[1]);
  return Check(server, *conn);
}
