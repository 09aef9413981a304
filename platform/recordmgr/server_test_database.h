// For tests that run on both engines: with ZEB_TEST_POSTGRES (the socket
// directory of a private cluster, see tests/postgres/cluster.sh, which
// leaves a copy of itself there) the test process gets a database of its
// own, named after its process id, and ZEB_DATABASE points every record-
// manager file of the process at it; without it the files are embedded.
// A test binary that includes this header registers the database for the
// whole run; CMake's zeb_server_tests runs its chosen tests that way.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zeb::testing {

inline const char* ClusterDir() { return std::getenv("ZEB_TEST_POSTGRES"); }

inline std::string ServerOf(const std::string& dir) { return "host=" + dir + " user=zeb"; }

// The database of this test process on the cluster.
inline std::string ProcessDatabaseName() { return "t" + std::to_string(::getpid()); }

// Runs SQL of the test itself (never the engine's) on database `db`: the
// first value of a query, "ok" for a command, else the server's message.
inline std::string Sql(const std::string& dir, const std::string& db, const std::string& sql) {
  PGconn* c = PQconnectdb((ServerOf(dir) + " dbname=" + db).c_str());
  PGresult* r = PQexec(c, sql.c_str());
  std::string out = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0)
                    : PQresultStatus(r) == PGRES_COMMAND_OK                  ? "ok"
                                                                             : PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
  return out;
}

class ProcessDatabase : public ::testing::Environment {
 public:
  void SetUp() override {
    if (ClusterDir() == nullptr) return;
    name_ = ProcessDatabaseName();
    Sql(ClusterDir(), "postgres", "DROP DATABASE IF EXISTS " + name_);
    ASSERT_EQ(Sql(ClusterDir(), "postgres", "CREATE DATABASE " + name_), "ok");
    ::setenv("ZEB_DATABASE", (ServerOf(ClusterDir()) + " dbname=" + name_).c_str(), 1);
  }
  void TearDown() override {
    if (!name_.empty()) Sql(ClusterDir(), "postgres", "DROP DATABASE " + name_ + " WITH (FORCE)");
  }

 private:
  std::string name_;
};

inline const auto* const kProcessDatabase = ::testing::AddGlobalTestEnvironment(new ProcessDatabase);

// Makes the file `name` (as the server names it: upper case, no directory)
// missing again, as removing an embedded file does: its catalogue row goes
// (a database without the schema has no files), and the next Create makes
// its tables afresh. False when the server refused.
inline bool RemoveServerFile(const std::string& name) {
  return Sql(ClusterDir(), ProcessDatabaseName(),
             "DO $$ BEGIN IF to_regclass('zeb.files') IS NOT NULL THEN "
             "DELETE FROM zeb.files WHERE name = '" + name + "'; END IF; END $$") == "ok";
}

// Makes the record-manager file at `path` missing on whichever engine the
// test runs.
inline bool RemoveRecordFile(const std::string& path) {
  if (ClusterDir() == nullptr) return std::remove(path.c_str()) == 0 || errno == ENOENT;
  std::string name = path.substr(path.rfind('/') + 1);
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return RemoveServerFile(name);
}

}  // namespace zeb::testing
