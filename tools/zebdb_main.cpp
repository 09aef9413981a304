// zebdb [--server CONNECTION] init | import DIR | export DIR | check
// (export makes DIR when there is none)
// Sets up an office database server for the record manager and moves a
// data directory's keyed files onto it and back. The server is the one
// --server names, else ZEB_DATABASE, else ZEBDB.CONF of the current
// directory.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cli/standard_options.h"
#include "platform/recordmgr/engine_choice.h"
#include "platform/recordmgr/pg_connection.h"
#include "platform/recordmgr/pg_file.h"
#include "platform/recordmgr/pg_schema.h"
#include "platform/recordmgr/sqlite_file.h"

namespace {

namespace fs = std::filesystem;
using zeb::Status;

constexpr zeb::ProgramText kProgram = {
    "zebdb", "[--server CONNECTION] init | import DIR | export DIR | check",
    "Sets up an office database server (PostgreSQL) for the keyed files and\n"
    "moves a data directory's keyed files onto it and back.\n"
    "\n"
    "  --server CONNECTION  the server as a libpq connection string (default:\n"
    "                       ZEB_DATABASE, else ZEBDB.CONF of this directory)\n"
    "  init                 makes the schema and prints the roles' SQL\n"
    "  import DIR           copies DIR's keyed files onto the server\n"
    "  export DIR           copies the server's files into DIR\n"
    "  check                compares every file's counts and indexes\n",
    zeb::kReadsDatabase};

// Copies every record of `from` into `to` in physical order, in one
// transaction of `to`.
Status CopyRecords(zeb::RecordFile& from, zeb::RecordFile& to, int64_t& copied) {
  // 65535 is the largest size a uint16_t length can state, so the buffer has room for whatever
  // record Step can report. Nothing here reads key; Insert is merely given it as its key buffer.
  std::vector<uint8_t> data(65535), key(255);
  if (Status s = to.BeginBatch(); s != zeb::kOk) return s;
  Status s = zeb::kOk;
  for (auto query = zeb::StepQuery::kFirst;; query = zeb::StepQuery::kNext) {
    // Set afresh on each turn, because Step takes the room in the buffer through length and leaves
    // the size of the record in it. Without this, a 24-byte record would leave only 24 bytes of
    // room for the next.
    uint16_t length = uint16_t(data.size());
    s = from.Step(query, data, length);
    if (s != zeb::kOk) break;
    if ((s = to.Insert({data.data(), length}, 0, key)) != zeb::kOk) break;
    ++copied;
  }
  // Running off the end is the one normal way out of the loop. After a failed Step or Insert the
  // batch is still ended, but its status is dropped so that the caller sees the first failure.
  if (s != zeb::kEndOfFile) {
    to.EndBatch();
    return s;
  }
  // The status of ending the batch is the result of the whole copy: records counted in copied are
  // no success if this fails.
  return to.EndBatch();
}

// Opens `source`, creates `target` with its specification (never over a
// file that is there: 59) and copies the records.
template <typename CreateTarget, typename OpenTarget>
int CopyFile(const std::string& name, std::unique_ptr<zeb::RecordFile> source, CreateTarget create,
             OpenTarget open) {
  // Each step runs only if the one before gave kOk, so s ends up as the first failure and target
  // is not touched unless it was opened. The specification bytes come from the source, which gives
  // the new file the same keys and record layout.
  Status s = create(source->spec().bytes);
  std::unique_ptr<zeb::RecordFile> target;
  if (s == zeb::kOk) s = open(target);
  int64_t copied = 0;
  if (s == zeb::kOk) s = CopyRecords(*source, *target, copied);
  // A file that is already there returns 1 like any other failure, so running the same import
  // twice ends with exit code 1 although nothing was changed.
  if (s == zeb::kFileExists) {
    std::printf("%s: already there, left as it is\n", name.c_str());
    return 1;
  }
  if (s != zeb::kOk) {
    std::printf("%s: status %d\n", name.c_str(), s);
    return 1;
  }
  std::printf("%s: %lld records\n", name.c_str(), static_cast<long long>(copied));
  return 0;
}

std::vector<std::string> ServerFiles(zeb::PgConnection& conn) {
  std::vector<std::string> names;
  zeb::PgResult r = conn.Exec("SELECT name FROM zeb.files ORDER BY name");
  if (zeb::PgOk(r.get()))
    for (int i = 0; i < PQntuples(r.get()); ++i) names.emplace_back(PQgetvalue(r.get(), i, 0));
  return names;
}

// Sends nothing to the server: main has already had CheckSchema deal with the schema, and what
// remains is SQL for an administrator to run by hand.
int Init(const std::string& server) {
  std::printf("The record manager's schema zeb is ready on %s.\n", server.c_str());
  std::printf(
      "Each appraiser needs a login role that works as one office role, which then owns\n"
      "every file's tables (a station that recreates a file drops and makes them):\n"
      "  CREATE ROLE zeb_office NOLOGIN;\n"
      "  ALTER SCHEMA zeb OWNER TO zeb_office;\n"
      "  ALTER TABLE zeb.files OWNER TO zeb_office;\n"
      "  ALTER TABLE zeb.zeb_database OWNER TO zeb_office;\n"
      "  CREATE ROLE appraiser LOGIN PASSWORD '...' IN ROLE zeb_office;\n"
      "  ALTER ROLE appraiser SET role = 'zeb_office';\n"
      "and the password in that user's ~/.pgpass, never in the data directory.\n");
  return 0;
}

// Takes the files of dir one by one, without going into subdirectories. One that fails to copy is
// counted and the rest still get their turn; a single fault makes the exit code 1.
int Import(const std::string& connection, const fs::path& dir) {
  int faults = 0;
  std::error_code ec;
  // When dir cannot be opened, ec is set and the loop has no turns, so the message comes from the
  // test after it.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    std::unique_ptr<zeb::RecordFile> source;
    // A file that does not open as a keyed SQLite file is passed over with no message and no
    // fault.
    if (zeb::SqliteFile::Open(entry.path().string(), true, source) != zeb::kOk) continue;
    const std::string name = zeb::DatabaseFileName(entry.path().filename().string());
    // CopyFile calls both lambdas before it returns, so they may capture name by reference. It
    // also takes over source, which is therefore closed before the next file is opened.
    faults += CopyFile(
        name, std::move(source),
        [&](const std::vector<uint8_t>& spec) {
          std::string why;
          return zeb::PgFile::Create(connection, name, spec, true, &why);
        },
        [&](std::unique_ptr<zeb::RecordFile>& out) {
          return zeb::PgFile::Open(connection, name, false, out, nullptr);
        });
  }
  if (ec) {
    std::printf("%s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  return faults == 0 ? 0 : 1;
}

int Export(const std::string& connection, zeb::PgConnection& conn, const fs::path& dir) {
  std::error_code ec;
  // A directory that exists already is no error here and leaves ec clear.
  fs::create_directories(dir, ec);
  if (ec) {
    std::printf("%s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  int faults = 0;
  for (const std::string& name : ServerFiles(conn)) {
    std::unique_ptr<zeb::RecordFile> source;
    // conn serves only to list the names; each file is opened through the connection string. One
    // that does not open is reported and counted, and the export goes on with the next.
    if (Status s = zeb::PgFile::Open(connection, name, true, source, nullptr); s != zeb::kOk) {
      std::printf("%s: status %d\n", name.c_str(), s);
      ++faults;
      continue;
    }
    const std::string path = (dir / name).string();
    faults += CopyFile(
        name, std::move(source),
        [&](const std::vector<uint8_t>& spec) { return zeb::SqliteFile::Create(path, spec, true); },
        [&](std::unique_ptr<zeb::RecordFile>& out) { return zeb::SqliteFile::Open(path, false, out); });
  }
  return faults == 0 ? 0 : 1;
}

int Check(const std::string& connection, zeb::PgConnection& conn) {
  int faults = 0;
  for (const std::string& name : ServerFiles(conn)) {
    std::unique_ptr<zeb::RecordFile> file;
    const Status s = zeb::PgFile::Open(connection, name, true, file, nullptr);
    // The order matters: file is looked into only once Open has given kOk.
    const bool ok = s == zeb::kOk && file->IntegrityOk();
    if (ok) {
      std::printf("%s: %lld records, ok\n", name.c_str(), static_cast<long long>(file->RecordCount()));
    } else {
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
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string server;
  // --server is accepted only in front of the command. Once its two words are erased, args[0] is
  // the command in either form: "--server S import D" becomes "import D".
  if (args.size() >= 2 && args[0] == "--server") {
    server = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  // The shape of the command is settled before any connection is made: import and export need
  // exactly one DIR, init and check take nothing more. The code below can then use args[1] for
  // import and export without a test.
  const bool dir_command = args.size() == 2 && (args[0] == "import" || args[0] == "export");
  if (!dir_command && !(args.size() == 1 && (args[0] == "init" || args[0] == "check"))) {
    return zeb::UsageError(kProgram);
  }
  if (server.empty()) {
    // The engine is asked about a file name in the current directory, and only the connection of
    // its answer is used. An answer with an empty connection and no problem leads to the "no
    // server" message.
    const zeb::EngineChoice choice = zeb::EngineFor("./x");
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
  // The flag is false for check alone. For init this call is all the work done on the server, and
  // every command stops here if the schema is not in order.
  if (zeb::CheckSchema(*conn, args[0] != "check", why) != zeb::kOk) {
    std::fprintf(stderr, "zebdb: %s\n", why.empty() ? "no record-manager schema on this server" : why.c_str());
    return 1;
  }
  if (args[0] == "init") return Init(server);
  if (args[0] == "import") return Import(server, args[1]);
  if (args[0] == "export") return Export(server, *conn, args[1]);
  return Check(server, *conn);
}
