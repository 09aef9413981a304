// The database-server engine's own faults and bad input. With
// ZEB_TEST_POSTGRES (the socket directory of a private cluster, see
// tests/postgres/cluster.sh, which leaves a copy of itself there) this
// process gets a database of its own and every test of the binary runs on
// the server; without it these tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/recordmgr/pg_store.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/server_check.h"
#include "platform/recordmgr/server_test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using testing::ClusterDir;
using testing::OwnCluster;
using testing::ServerEngineTest;
using testing::ServerOf;
using testing::Sql;
using testing::Station;

// Registered while the binary's statics are set up, so it is in place before the first test runs.
// The pointer exists only to make the call; GoogleTest owns the environment, so it must not be
// deleted here.
const auto* const kProcessDatabase = ::testing::AddGlobalTestEnvironment(new testing::ProcessDatabase);

// Each conf is one way a connection can fail, paired with words its message must hold. Open and
// Create must both answer kRecordManagerInactive, so that a server fault is never taken for a
// missing or damaged file.
TEST_F(ServerEngineTest, ConnectionFaultsAreRefusedWithTheServerAndTheReason) {
  std::ofstream(dir_ / "pgpass") << "*:*:*:pwuser:wrong-password\n";
  // libpq ignores a password file that its group or others can read, so without this mode the
  // first case would fail for want of a password and not for a wrong one.
  fs::permissions(dir_ / "pgpass", fs::perms::owner_read | fs::perms::owner_write);
  ::setenv("PGPASSFILE", (dir_ / "pgpass").c_str(), 1);
  struct Case {
    std::string conf, reason;
  } cases[] = {
      {"host=" + cluster_ + " dbname=" + db_ + " user=pwuser", "password authentication failed"},
      {"host=" + cluster_ + "/nowhere dbname=" + db_, "nowhere"},
      {"host=" + cluster_ + " dbname=" + db_ + " password=secret", "names a password"},
      {"host='unclosed", "not a valid connection string"},
  };
  for (const Case& c : cases) {
    Conf(c.conf);
    // Only the text from Open is compared; Create reuses the same string, and just its status is
    // checked.
    std::unique_ptr<RecordFile> file;
    std::string why;
    EXPECT_EQ(RecordFile::Open((dir_ / "ZEBPSU.DAT").string(), false, file, &why), kRecordManagerInactive)
        << c.conf;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(RecordFile::Create((dir_ / "ZEBPSU.DAT").string(), testing::PrinterSetupSpec(), false, &why),
              kRecordManagerInactive);
  }
  // The right password, from the password file: the server is reached.
  std::ofstream(dir_ / "pgpass") << "*:*:*:pwuser:right-password\n";
  // The same conf that was refused first, so the password is all that has changed. Rewriting the
  // file truncates it in place and keeps the mode set above.
  Conf(cases[0].conf);
  Station s;
  // No Create succeeded above, so kOk is not expected either; a status other than
  // kRecordManagerInactive is enough to show that the server answered.
  EXPECT_NE(s.Open(dir_ / "ZEBPSU.DAT"), kRecordManagerInactive);
  ::unsetenv("PGPASSFILE");
}

TEST_F(ServerEngineTest, SchemaOfAnotherProgramIsRefusedAndLeftAlone) {
  const std::string other = db_ + "_other";
  // Clears what a run that broke off may have left. The statement goes through the postgres
  // database because a server refuses to drop the database a session is connected to.
  Sql(cluster_, "postgres", "DROP DATABASE IF EXISTS " + other);
  ASSERT_EQ(Sql(cluster_, "postgres", "CREATE DATABASE " + other), "ok");
  // The schema and table carry the names the engine itself uses, but with a foreign column, so
  // looking for the names alone would wrongly accept them.
  ASSERT_EQ(Sql(cluster_, other, "CREATE SCHEMA zeb; CREATE TABLE zeb.files(account int); "
                                 "INSERT INTO zeb.files VALUES (42)"),
            "ok");
  Conf(ServerOf(cluster_) + " dbname=" + other);
  std::string why;
  EXPECT_EQ(RecordFile::Create((dir_ / "ZEBPSU.DAT").string(), testing::PrinterSetupSpec(), false, &why),
            kNotRecordManagerFile);
  EXPECT_NE(why.find("another program"), std::string::npos) << why;
  Station s;
  EXPECT_EQ(s.Open(dir_ / "ZEBPSU.DAT"), kNotRecordManagerFile);
  // One row whose account is 42 gives 1:42, so both the row count and the value are unchanged.
  EXPECT_EQ(Sql(cluster_, other, "SELECT count(*) || ':' || min(account) FROM zeb.files"), "1:42");
  // Still one table: the refused Create must not have added tables of its own beside the foreign
  // one.
  EXPECT_EQ(Sql(cluster_, other, "SELECT count(*) FROM pg_tables WHERE schemaname = 'zeb'"), "1");
  // FORCE ends sessions that are still connected, which would otherwise make the drop fail.
  Sql(cluster_, "postgres", "DROP DATABASE " + other + " WITH (FORCE)");
}

// Takes names with quotes, statement ends, LIKE wildcards, a backslash and a parameter mark
// through create, open, insert and read. A name pasted unescaped into SQL would fail or reach
// another file.
TEST_F(ServerEngineTest, FileNamesWithQuotesAndSqlCharactersAreJustNames) {
  const std::string names[] = {"O'NEIL.DAT", "A\";DROP.DAT", "X);DROP TABLE.--", "%_\\$1.DAT", "lower.dat"};
  ASSERT_EQ(testing::CreateFile(dir_ / "FIRST.DAT", testing::PrinterSetupSpec()), kOk);
  // Counted after FIRST.DAT is made, because creating a file also makes the schema where it is
  // missing. The count includes FIRST.DAT, so the names below add exactly five.
  const int before = std::stoi(Sql(cluster_, db_, "SELECT count(*) FROM zeb.files"));
  for (const std::string& name : names) {
    ASSERT_EQ(testing::CreateFile(dir_ / name, testing::PrinterSetupSpec()), kOk) << name;
    Station s;
    ASSERT_EQ(s.Open(dir_ / name), kOk) << name;
    // The record is the file's own name padded to 206 bytes: O'NEIL.DAT has 10 characters and gets
    // 196 blanks.
    ASSERT_EQ(s.Insert(name + std::string(206 - name.size(), ' ')), kOk) << name;
  }
  // A second pass, once all the files exist: had two names ended up on one table, a file would
  // show another's name first or hold a second record.
  for (const std::string& name : names) {
    Station s;
    ASSERT_EQ(s.Open(dir_ / name), kOk) << name;
    EXPECT_EQ(s.Get(kStepFirst, 0, "", 206), kOk);
    EXPECT_EQ(s.returned.substr(0, name.size()), name);
    EXPECT_EQ(s.Get(kStepNext, 0, "", 206), kEndOfFile) << name;
  }
  // DOS names are case-blind: one file.
  Station upper;
  EXPECT_EQ(upper.Open(dir_ / "LOWER.DAT"), kOk);
  // Opening LOWER.DAT found the row of lower.dat and added none, so the total is still the five
  // names more.
  EXPECT_EQ(Sql(cluster_, db_, "SELECT count(*) FROM zeb.files"), std::to_string(before + 5));
  // Names of any length a directory holds have their tables.
  const std::string longest(255 - fs::relative(dir_, fs::current_path()).string().size() - 1, 'N');
  // The path from the current directory, slash included, is exactly 255 characters: with a
  // directory path of 20, the name is 234 times N, and 20 + 1 + 234 = 255. The last check adds one
  // N and must be refused.
  ASSERT_EQ(testing::CreateFile(dir_ / longest, testing::PrinterSetupSpec()), kOk);
  Station s;
  ASSERT_EQ(s.Open(dir_ / longest), kOk);
  EXPECT_EQ(s.Insert(std::string(206, 'L')), kOk);
  EXPECT_EQ(testing::CreateFile(dir_ / (longest + "N"), testing::PrinterSetupSpec()), kInvalidFileName);
}

// The users' numbered directories under one ZEBDB.CONF: each file is named
// by its path from the conf's directory.
TEST_F(ServerEngineTest, SubdirectoriesUnderTheConfAreFilesOfTheirOwn) {
  Conf(ServerOf(cluster_) + " dbname=" + db_);
  for (const char* sub : {"1", "2", "1/AREA"}) fs::create_directories(dir_ / sub);
  for (const char* sub : {"1", "2", "1/AREA"}) {
    ASSERT_EQ(testing::CreateFile(dir_ / sub / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk) << sub;
    Station s;
    ASSERT_EQ(s.Open(dir_ / sub / "ZEBPSU.DAT"), kOk);
    // Each file gets a single record holding its directory's name, which the second loop reads
    // back up to the first blank to tell the three files apart.
    ASSERT_EQ(s.Insert(std::string(sub) + std::string(206 - std::strlen(sub), ' ')), kOk);
    EXPECT_FALSE(fs::exists(dir_ / sub / "ZEBPSU.DAT")) << "an embedded file, not the server's";
  }
  for (const char* sub : {"1", "2", "1/AREA"}) {
    Station s;
    ASSERT_EQ(s.Open(dir_ / sub / "zebpsu.dat"), kOk);
    ASSERT_EQ(s.Get(kStepFirst, 0, "", 206), kOk);
    EXPECT_EQ(s.returned.substr(0, s.returned.find(' ')), sub);
    EXPECT_EQ(s.Get(kStepNext, 0, "", 206), kEndOfFile) << sub;
  }
  // The pattern searches the whole database, so this holds only while no other file with ZEBPSU in
  // its name is left there.
  EXPECT_EQ(Sql(cluster_, db_, "SELECT string_agg(name, ',' ORDER BY name) FROM zeb.files WHERE name LIKE '%ZEBPSU%'"),
            "1/AREA/ZEBPSU.DAT,1/ZEBPSU.DAT,2/ZEBPSU.DAT");
}

// A file of the data directory given to a numbered directory keeps its
// records and keys; never while a station has it open.
TEST_F(ServerEngineTest, RenameMovesAFileThatNoStationHasOpen) {
  Conf(ServerOf(cluster_) + " dbname=" + db_);
  fs::create_directories(dir_ / "1");
  ASSERT_EQ(testing::CreateFile(dir_ / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  const std::string connection = ServerOf(cluster_) + " dbname=" + db_;
  std::string why;
  // Rename takes the connection and the names as the server stores them, relative to the conf's
  // directory, not host paths.
  EXPECT_EQ(PgStore::Rename(connection, "X.DAT", "Y.DAT", why), kFileNotFound);
  Station holder;
  ASSERT_EQ(holder.Open(dir_ / "ZEBPSU.DAT"), kOk);
  // B goes in before A, so that Get First answering A after the move shows the key order; physical
  // order would give B.
  for (const char* id : {"B", "A"}) ASSERT_EQ(holder.Insert(id + std::string(205, ' ')), kOk);
  EXPECT_EQ(PgStore::Rename(connection, "ZEBPSU.DAT", "1/ZEBPSU.DAT", why), kFileInUse);
  holder.Close();
  ASSERT_EQ(PgStore::Rename(connection, "ZEBPSU.DAT", "1/ZEBPSU.DAT", why), kOk) << why;
  Station moved, gone;
  EXPECT_EQ(gone.Open(dir_ / "ZEBPSU.DAT"), kFileNotFound);
  ASSERT_EQ(moved.Open(dir_ / "1" / "ZEBPSU.DAT"), kOk);
  ASSERT_EQ(moved.Get(kGetFirst, 0, "", 206), kOk);
  EXPECT_EQ(moved.returned.substr(0, 1), "A");
  EXPECT_TRUE(OpenFileOf(moved.block)->IntegrityOk());
  moved.Close();
  // The source is made anew so that both names exist; otherwise the last call would fail for a
  // missing source and not for the taken target.
  ASSERT_EQ(testing::CreateFile(dir_ / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  EXPECT_EQ(PgStore::Rename(connection, "ZEBPSU.DAT", "1/ZEBPSU.DAT", why), kFileExists);
}

// Without a conf, ZEB_DATABASE holds the files under the current directory;
// those outside it stay embedded files.
TEST_F(ServerEngineTest, DatabaseFromTheEnvironmentCoversTheCurrentDirectoryOnly) {
  fs::create_directories(dir_ / "data" / "1");
  fs::create_directories(dir_ / "elsewhere");
  const fs::path before = fs::current_path();
  // The current directory belongs to the whole process, and file names depend on it. The checks up
  // to its restoring are EXPECT and not ASSERT, since an ASSERT that failed would return and leave
  // later tests in the wrong place.
  fs::current_path(dir_ / "data");
  EXPECT_EQ(testing::CreateFile("1/ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  EXPECT_EQ(testing::CreateFile(dir_ / "elsewhere" / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  // A path through a link to the current directory is inside it.
  fs::create_directory_symlink(dir_ / "data", dir_ / "link");
  EXPECT_EQ(testing::CreateFile(dir_ / "link" / "LINKED.DAT", testing::PrinterSetupSpec()), kOk);
  fs::current_path(before);
  EXPECT_FALSE(fs::exists(dir_ / "data" / "1" / "ZEBPSU.DAT"));
  EXPECT_FALSE(fs::exists(dir_ / "data" / "LINKED.DAT"));
  EXPECT_TRUE(fs::exists(dir_ / "elsewhere" / "ZEBPSU.DAT"));
  // Both names are relative to the current directory at the time: the file made through the link
  // is stored as LINKED.DAT, without the link's name.
  EXPECT_EQ(Sql(cluster_, db_, "SELECT count(*) FROM zeb.files WHERE name IN ('1/ZEBPSU.DAT', 'LINKED.DAT')"), "2");
}

// A conf others may change could send this station's password elsewhere.
TEST_F(ServerEngineTest, ConfOthersMayWriteIsRefusedSayingWhy) {
  using fs::perms;
  const perms mine = perms::owner_read | perms::owner_write;
  const struct {
    perms mode;
    const char* reason;  // empty: used
  } cases[] = {
      {mine | perms::group_read | perms::others_read, ""},
      {mine | perms::group_write, "its group may write it"},
      {mine | perms::others_write, "anyone may write it"},
  };
  for (const auto& c : cases) {
    Conf(ServerOf(cluster_) + " dbname=" + db_);
    // Replaces the whole mode, so no bit of the case before remains.
    fs::permissions(dir_ / "ZEBDB.CONF", c.mode);
    std::string why;
    const Status s = RecordFile::Create((dir_ / "ZEBPSU.DAT").string(), testing::PrinterSetupSpec(), false, &why);
    if (*c.reason == '\0') {
      // This first case creates the file, so the later ones also show that the conf is refused
      // before the file is looked up: they expect kRecordManagerInactive, not kFileExists.
      EXPECT_EQ(s, kOk) << why;
    } else {
      EXPECT_EQ(s, kRecordManagerInactive);
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
      EXPECT_NE(why.find("ZEBDB.CONF is refused"), std::string::npos) << why;
    }
  }
  // Giving a file away takes root's rights, so other users skip this part. Root can still read the
  // file afterwards, so the refusal must come from the ownership check.
  if (::geteuid() == 0) {
    Conf(ServerOf(cluster_) + " dbname=" + db_);
    ASSERT_EQ(::chown((dir_ / "ZEBDB.CONF").c_str(), 65534, 65534), 0);
    std::string why;
    EXPECT_EQ(RecordFile::Create((dir_ / "ZEBPSU.DAT").string(), testing::PrinterSetupSpec(), false, &why),
              kRecordManagerInactive);
    EXPECT_NE(why.find("belongs to another user"), std::string::npos) << why;
  }
}

// A database without the schema fails the start check; refusals of the
// server are said in its words, never as a damaged file.
TEST_F(ServerEngineTest, MissingSchemaAndRefusalsSayTheirCause) {
  const std::string empty = db_ + "_empty";
  Sql(cluster_, "postgres", "DROP DATABASE IF EXISTS " + empty);
  ASSERT_EQ(Sql(cluster_, "postgres", "CREATE DATABASE " + empty), "ok");
  Conf(ServerOf(cluster_) + " dbname=" + empty);
  // The check only looks and makes no schema: the Create that follows still has to make it, and
  // fails at just that.
  EXPECT_NE(DatabaseServerProblem(dir_.string()).find("no record-manager schema"), std::string::npos)
      << DatabaseServerProblem(dir_.string());
  // A role without CREATE on the database cannot make the schema.
  Conf("host=" + cluster_ + " user=pwuser dbname=" + empty);
  std::ofstream(dir_ / "pgpass") << "*:*:*:pwuser:right-password\n";
  fs::permissions(dir_ / "pgpass", fs::perms::owner_read | fs::perms::owner_write);
  ::setenv("PGPASSFILE", (dir_ / "pgpass").c_str(), 1);
  std::string why;
  EXPECT_EQ(RecordFile::Create((dir_ / "ZEBPSU.DAT").string(), testing::PrinterSetupSpec(), false, &why),
            kAccessDenied);
  EXPECT_NE(why.find("permission denied for database"), std::string::npos) << why;
  // A file the role may not read.
  Conf(ServerOf(cluster_) + " dbname=" + empty);
  // Made by the default role, so the schema now exists but pwuser has no rights on it. The refusal
  // therefore moves from the database, on creating the schema, to the schema itself, on reading.
  ASSERT_EQ(testing::CreateFile(dir_ / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  Conf("host=" + cluster_ + " user=pwuser dbname=" + empty);
  std::unique_ptr<RecordFile> file;
  EXPECT_EQ(RecordFile::Open((dir_ / "ZEBPSU.DAT").string(), true, file, &why), kAccessDenied);
  EXPECT_NE(why.find("permission denied for schema zeb"), std::string::npos) << why;
  ::unsetenv("PGPASSFILE");
  Sql(cluster_, "postgres", "DROP DATABASE " + empty + " WITH (FORCE)");
}

// Stops a server under two open stations, one of them in a batch, then starts it again and reads
// what was kept. Calls on the dead connections and a fresh Open must all answer
// kRecordManagerInactive.
TEST_F(ServerEngineTest, ServerStoppedWhileAProgramRunsGivesStatus20AndLosesNothing) {
  // A cluster of its own, so that stopping it leaves the other tests' alone.
  const std::string own = (dir_ / "cluster").string();
  const std::string run = "bash " + cluster_ + "/cluster.sh ";
  ASSERT_EQ(std::system((run + "start " + own).c_str()), 0);
  Conf(ServerOf(own) + " dbname=postgres");
  Station a;
  ASSERT_EQ(testing::CreateFile(dir_ / "ZEBPSU.DAT", testing::PrinterSetupSpec()), kOk);
  ASSERT_EQ(a.Open(dir_ / "ZEBPSU.DAT"), kOk);
  for (const char* id : {"ONE", "TWO"}) ASSERT_EQ(a.Insert(id + std::string(203, ' ')), kOk);
  // A batch the server never committed is not there, and EndBatch says so.
  Station batch;
  ASSERT_EQ(batch.Open(dir_ / "ZEBPSU.DAT"), kOk);
  ASSERT_EQ(OpenFileOf(batch.block)->BeginBatch(), kOk);
  // The insert succeeds inside the open transaction; only EndBatch would commit it, and by then
  // the server is gone.
  ASSERT_EQ(batch.Insert("BATCHED" + std::string(199, ' ')), kOk);
  ASSERT_EQ(std::system((run + "stop " + own).c_str()), 0);
  EXPECT_EQ(OpenFileOf(batch.block)->EndBatch(), kRecordManagerInactive);
  EXPECT_EQ(a.Insert("THREE" + std::string(201, ' ')), kRecordManagerInactive);
  EXPECT_EQ(a.Get(kGetFirst, 0), kRecordManagerInactive);
  Station b;
  std::unique_ptr<RecordFile> file;
  std::string why;
  EXPECT_EQ(RecordFile::Open((dir_ / "ZEBPSU.DAT").string(), false, file, &why), kRecordManagerInactive);
  // The message must name the server, here by the directory of its cluster.
  EXPECT_NE(why.find(own), std::string::npos) << why;
  ASSERT_EQ(std::system((run + "start " + own).c_str()), 0);
  // A new station reads the result, as the connections of the other two ended with the server.
  ASSERT_EQ(b.Open(dir_ / "ZEBPSU.DAT"), kOk);
  std::string ids;
  for (Status st = b.Get(kGetFirst, 0, "", 206); st == kOk; st = b.Get(kGetNext, 0, "", 206))
    ids += b.returned.substr(0, b.returned.find(' ')) + ",";
  // Had the lost writes been kept, the walk in key order would give BATCHED,ONE,THREE,TWO,
  // instead.
  EXPECT_EQ(ids, "ONE,TWO,");
  b.Close();
  std::system((run + "clean " + own).c_str());
}

}  // namespace
}  // namespace zeb
