// Stations that meet an empty office database at the same moment: the
// schema, the files table and the first file are made once, and every
// station goes on with them. Each round has a database of its own, so the
// very first creation is the one raced.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/recordmgr/pg_connection.h"
#include "platform/recordmgr/pg_store.h"
#include "platform/recordmgr/pg_schema.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/server_test_support.h"

namespace zeb {
namespace {

using testing::ServerEngineTest;
using testing::Station;
using testing::ServerOf;
using testing::Sql;

constexpr int kStations = 6;
constexpr int kRounds = 3;

// What a program does with a file it makes when missing: open; on 12 make
// it, keeping one another station made meanwhile (59, or 85 while that
// station holds it), and open again, a few turns.
std::string OpenCreatingIfMissing(const std::string& path) {
  std::unique_ptr<RecordFile> file;
  std::string why;
  Status s = RecordFile::Open(path, false, file, &why);
  bool made = false;
  for (int turn = 0; s == kFileNotFound && turn < 8; ++turn) {
    const Status c = RecordFile::Create(path, testing::PrinterSetupSpec(), true, &why);
    if (c != kOk && c != kFileExists && c != kFileInUse) return "create " + std::to_string(c) + ": " + why;
    made = made || c == kOk;
    s = RecordFile::Open(path, false, file, &why);
  }
  if (s != kOk) return "open " + std::to_string(s) + ": " + why;
  return made ? "made" : "opened";
}

// What zebdb init does first: a session without the engine's lock wait
// that makes the schema when the database has none.
std::string MakeSchema(const std::string& server) {
  std::string why;
  std::unique_ptr<PgConnection> conn = PgConnection::Connect(server, why);
  if (conn == nullptr) return "connect: " + why;
  const Status s = CheckSchema(*conn, true, why);
  return s == kOk ? "made" : "schema " + std::to_string(s) + ": " + why;
}

// Runs `station` in kStations processes released together (the closing of
// one pipe), and gives what each wrote back.
template <typename Station>
std::vector<std::string> AtOnce(Station station) {
  int go[2];
  if (::pipe(go) != 0) return {};
  std::vector<std::pair<pid_t, int>> children;
  for (int i = 0; i < kStations; ++i) {
    int out[2];
    if (::pipe(out) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(go[1]);
      ::close(out[0]);
      char c;
      static_cast<void>(::read(go[0], &c, 1));
      const std::string said = station();
      static_cast<void>(::write(out[1], said.data(), said.size()));
      ::_exit(0);
    }
    ::close(out[1]);
    children.emplace_back(pid, out[0]);
  }
  ::close(go[0]);
  ::close(go[1]);
  std::vector<std::string> said;
  for (auto [pid, fd] : children) {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    said.push_back(WIFEXITED(status) ? text : "killed: " + text);
  }
  return said;
}

class FirstFileTest : public ServerEngineTest {
 protected:
  // A new empty database for round `round`, dropped at the end.
  std::string EmptyDatabase(int round) {
    const std::string db = db_ + "_first" + std::to_string(round);
    Sql(cluster_, "postgres", "DROP DATABASE IF EXISTS " + db);
    EXPECT_EQ(Sql(cluster_, "postgres", "CREATE DATABASE " + db), "ok");
    made_.push_back(db);
    return db;
  }
  void TearDown() override {
    for (const std::string& db : made_) Sql(cluster_, "postgres", "DROP DATABASE " + db + " WITH (FORCE)");
    ServerEngineTest::TearDown();
  }
  std::vector<std::string> made_;
};

TEST_F(FirstFileTest, StationsMakingTheFirstFileTogetherAllOpenTheOneFileMade) {
  for (int round = 0; round < kRounds; ++round) {
    const std::string db = EmptyDatabase(round);
    Conf(ServerOf(cluster_) + " dbname=" + db);
    const std::string path = (dir_ / "ZEBPSU.DAT").string();
    const std::vector<std::string> said = AtOnce([&] { return OpenCreatingIfMissing(path); });
    ASSERT_EQ(said.size(), size_t(kStations));
    int made = 0;
    for (const std::string& s : said) {
      EXPECT_TRUE(s == "made" || s == "opened") << "round " << round << ": " << s;
      made += s == "made";
    }
    EXPECT_EQ(made, 1) << "round " << round;
    EXPECT_EQ(Sql(cluster_, db, "SELECT count(*) FROM zeb.files"), "1");
  }
}

TEST_F(FirstFileTest, InitsRunTogetherOnANewDatabaseAllSucceed) {
  for (int round = 0; round < kRounds; ++round) {
    const std::string db = EmptyDatabase(round);
    const std::string server = ServerOf(cluster_) + " dbname=" + db;
    for (const std::string& s : AtOnce([&] { return MakeSchema(server); }))
      EXPECT_EQ(s, "made") << "round " << round;
    EXPECT_EQ(Sql(cluster_, db, "SELECT count(*) FROM zeb.zeb_database"), "1");
  }
}

// A Create in flight holds the file's name (here a session of the test
// holds the lock as that Create's transaction does). A new file is there
// only once the Create commits: until then Open finds none (12, as an
// embedded file appears whole, so the caller's own Create meets the one in
// flight) and lets go of the name at once.
TEST_F(ServerEngineTest, OpenDuringTheCreateOfANewFileFindsNoFileAndLetsGoOfTheName) {
  const std::string server = ServerOf(cluster_) + " dbname=" + db_;
  Conf(server);
  ASSERT_EQ(testing::CreateFile(dir_ / "OTHER.DAT", testing::PrinterSetupSpec()), kOk);
  const int64_t key = PgFileLockKey("ZEBPSU.DAT");
  PGconn* creator = PQconnectdb(server.c_str());
  PQclear(PQexec(creator, "BEGIN"));
  PQclear(PQexec(creator, ("SELECT pg_advisory_xact_lock(" + std::to_string(key) + ")").c_str()));
  Station s;
  EXPECT_EQ(s.Open(dir_ / "ZEBPSU.DAT"), kFileNotFound);
  // pg_locks is the whole cluster's: the other test processes' databases
  // have files of that name too.
  EXPECT_EQ(Sql(cluster_, db_, "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND mode = 'ShareLock' "
                               "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                               "AND objid = " + std::to_string(uint32_t(key))),
            "0");
  PQclear(PQexec(creator, "COMMIT"));
  PQfinish(creator);
  EXPECT_EQ(testing::CreateFile(dir_ / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  EXPECT_EQ(s.Open(dir_ / "ZEBPSU.DAT"), kOk);
}

}  // namespace
}  // namespace zeb
