// For the database-server engine's tests: the private cluster of the run
// (ZEB_TEST_POSTGRES, the socket directory tests/postgres/cluster.sh
// made, which leaves a copy of itself there), SQL of the test itself, and
// a cluster of a test's own for stopping and restarting.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/recordmgr/engine_choice.h"
#include "platform/recordmgr/test_support.h"

namespace zeb::testing {

namespace fs = std::filesystem;

inline const char* ClusterDir() { return std::getenv("ZEB_TEST_POSTGRES"); }

inline std::string ServerOf(const std::string& dir) { return "host=" + dir + " user=zeb"; }

// Runs SQL of the test itself (never the engine's) on database `db` as
// `user`: the first value, "ok" for a command, else the error.
inline std::string Sql(const std::string& dir, const std::string& db, const std::string& sql,
                       const std::string& user = "zeb") {
  PGconn* c = PQconnectdb(("host=" + dir + " user=" + user + " dbname=" + db).c_str());
  PGresult* r = PQexec(c, sql.c_str());
  std::string out = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0)
                    : PQresultStatus(r) == PGRES_COMMAND_OK                  ? "ok"
                                                                             : PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
  return out;
}

// A database of this test process, named by ZEB_DATABASE. Files are named
// relative to the current directory there, so the process works in the
// temporary directory where the tests keep theirs.
class ProcessDatabase : public ::testing::Environment {
 public:
  void SetUp() override {
    if (ClusterDir() == nullptr) return;
    name_ = "t" + std::to_string(::getpid());
    Sql(ClusterDir(), "postgres", "DROP DATABASE IF EXISTS " + name_);
    ASSERT_EQ(Sql(ClusterDir(), "postgres", "CREATE DATABASE " + name_), "ok");
    ::setenv("ZEB_DATABASE", (ServerOf(ClusterDir()) + " dbname=" + name_).c_str(), 1);
    fs::current_path(fs::temp_directory_path());
  }
  void TearDown() override {
    if (!name_.empty()) Sql(ClusterDir(), "postgres", "DROP DATABASE " + name_ + " WITH (FORCE)");
  }

 private:
  std::string name_;
};

// Makes the file `name` (as the server names it) missing again, as removing
// an embedded file does: its catalogue row goes (a database without the
// schema has no files), and the next Create makes its tables afresh. False
// when the server refused.
inline bool RemoveServerFile(const std::string& name) {
  return Sql(ClusterDir(), "t" + std::to_string(::getpid()),
             "DO $$ BEGIN IF to_regclass('zeb.files') IS NOT NULL THEN "
             "DELETE FROM zeb.files WHERE name = '" + name + "'; END IF; END $$") == "ok";
}

// Makes the record-manager file at `path` missing on whichever engine the
// test process runs (ProcessDatabase).
inline bool RemoveRecordFile(const std::string& path) {
  if (ClusterDir() == nullptr) return std::remove(path.c_str()) == 0 || errno == ENOENT;
  return RemoveServerFile(EngineFor(path).name);
}

class ServerEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ClusterDir() == nullptr) GTEST_SKIP() << "no test cluster (ZEB_TEST_POSTGRES)";
    cluster_ = ClusterDir();
    db_ = "t" + std::to_string(::getpid());
    dir_ = fs::temp_directory_path() /
           ("server_engine_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Conf(const std::string& line) {
    std::ofstream(dir_ / "ZEBDB.CONF") << line << "\n";
    fs::permissions(dir_ / "ZEBDB.CONF", fs::perms::owner_read | fs::perms::owner_write);
  }
  std::string cluster_, db_;
  fs::path dir_;
};

// A cluster of the test's own in `dir`, so that stopping it leaves the
// other tests' alone; removed at the end.
class OwnCluster {
 public:
  explicit OwnCluster(fs::path dir) : dir_(std::move(dir)) { ok_ = Run("start"); }
  ~OwnCluster() { Run("clean"); }
  bool ok() const { return ok_; }
  bool Start() { return Run("start"); }
  bool Stop() { return Run("stop"); }
  std::string Server() const { return ServerOf(dir_.string()) + " dbname=postgres"; }
  // The server's process id (postmaster.pid's first line).
  pid_t Pid() const {
    std::ifstream in(dir_ / "data" / "postmaster.pid");
    long pid = 0;
    in >> pid;
    return pid_t(pid);
  }

 private:
  bool Run(const std::string& action) {
    const std::string command = "bash " + std::string(ClusterDir()) + "/cluster.sh " + action + " " + dir_.string();
    return std::system(command.c_str()) == 0;
  }
  fs::path dir_;
  bool ok_ = false;
};

}  // namespace zeb::testing
