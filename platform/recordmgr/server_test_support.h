// For test binaries whose tests also run on the database server: with
// ZEB_TEST_POSTGRES (the socket directory of a private cluster, see
// tests/postgres/cluster.sh) the process gets a database of its own and
// ZEB_DATABASE names it, so every file the tests open lives there; without
// it nothing changes and the tests run on the embedded files. Including
// this header registers the database once per test binary.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace zeb::testing {

inline const char* TestClusterDir() { return std::getenv("ZEB_TEST_POSTGRES"); }

inline std::string TestServerOf(const std::string& dir) { return "host=" + dir + " user=zeb"; }

// Runs SQL of the test itself (never the engine's) on database `db` of
// the cluster in `dir`: the first value of a result, "ok" for a command,
// else the server's message.
inline std::string TestSql(const std::string& dir, const std::string& db, const std::string& sql) {
  PGconn* c = PQconnectdb((TestServerOf(dir) + " dbname=" + db).c_str());
  PGresult* r = PQexec(c, sql.c_str());
  std::string out = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0)
                    : PQresultStatus(r) == PGRES_COMMAND_OK                  ? "ok"
                                                                             : PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
  return out;
}

class ProcessTestDatabase : public ::testing::Environment {
 public:
  void SetUp() override {
    if (TestClusterDir() == nullptr) return;
    name_ = "t" + std::to_string(::getpid());
    TestSql(TestClusterDir(), "postgres", "DROP DATABASE IF EXISTS " + name_);
    ASSERT_EQ(TestSql(TestClusterDir(), "postgres", "CREATE DATABASE " + name_), "ok");
    ::setenv("ZEB_DATABASE", (TestServerOf(TestClusterDir()) + " dbname=" + name_).c_str(), 1);
  }
  void TearDown() override {
    if (!name_.empty()) TestSql(TestClusterDir(), "postgres", "DROP DATABASE " + name_ + " WITH (FORCE)");
  }

 private:
  std::string name_;
};

inline ::testing::Environment* const kProcessTestDatabase =
    ::testing::AddGlobalTestEnvironment(new ProcessTestDatabase);

}  // namespace zeb::testing
