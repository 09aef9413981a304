// recordmgr_server_bench CONNECTION [RECORDS]: the record manager on a
// PostgreSQL server (default 100,000 comps) against raw libpq doing the
// same work on the same tables, and the embedded engine's figure for it on
// a SQLite file of the same records. Raw libpq is measured two ways: one
// prepared probe per record (what a caller that reads a record at a time
// must do) and, for the whole-file walks, one streaming query.
//   ZEB_PG_DURABLE=1 tests/postgres/cluster.sh start /tmp/zebpg-bench
//   recordmgr_server_bench "host=/tmp/zebpg-bench user=zeb dbname=postgres"
#include <libpq-fe.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/comp_bench_file.h"
#include "platform/recordmgr/pg_schema.h"

namespace zeb {
namespace {

using namespace bench;

constexpr const char* kFileName = "BENCH_COMPS.DAT";

// Gives the eight bytes of a bigint in network order, the form PostgreSQL uses for binary int8
// parameters and results. The top byte comes first: i = 0 shifts by 56, i = 7 by 0, so 258 becomes
// six zero bytes, then 01 02.
std::string BigEndian(int64_t v) {
  std::string s(8, '\0');
  for (int i = 0; i < 8; ++i) s[size_t(i)] = char(uint64_t(v) >> (56 - 8 * i));
  return s;
}

// The engine's queries by hand on a session of their own.
class Raw {
 public:
  // Each statement is prepared once here and later run by name, so the timed loops pay no parsing.
  // Preparing resolves the table names, so the file's tables must already exist on the server:
  // main builds the file first.
  explicit Raw(const std::string& connection) : conn_(PQconnectdb(connection.c_str())) {
    const std::string tag = TableTag(kFileName);
    records_ = RecordsTable(tag);
    for (int k = 0; k < 6; ++k) keys_.push_back(KeyTable(tag, size_t(k)));
    Prepare("step", "SELECT id, data FROM " + records_ + " WHERE id > $1::bigint ORDER BY id LIMIT 1");
    // The row comparison resumes strictly after the last entry seen. Entries with equal images are
    // walked by seq, so duplicates are neither skipped nor repeated.
    Prepare("next", "SELECT k.image, k.seq, r.data FROM " + keys_[2] + " k JOIN " + records_ +
                        " r ON r.id = k.id WHERE (k.image, k.seq) > ($1::bytea, $2::bigint) "
                        "ORDER BY k.image, k.seq LIMIT 1");
    Prepare("equal", "SELECT r.data FROM " + keys_[0] + " k JOIN " + records_ +
                         " r ON r.id = k.id WHERE k.image = $1::bytea ORDER BY k.seq LIMIT 1");
    Prepare("record", "INSERT INTO " + records_ + " VALUES($1::bigint, 1, '\\x'::bytea, $2::bytea)");
    // The second parameter fills both columns after the image. Ids are unique, so entries with the
    // same image still get distinct values there.
    for (int k = 0; k < 6; ++k)
      Prepare("entry" + std::to_string(k),
              "INSERT INTO " + keys_[size_t(k)] + " VALUES($1::bytea, $2::bigint, $2::bigint)");
  }
  ~Raw() { PQfinish(conn_); }

  // One round trip per record, each asking for the first id above the last one. The closing probe
  // that finds nothing is timed but not counted; a failed probe also has no rows and ends the walk
  // the same way.
  long Steps() {
    long rows = 0;
    std::string last = BigEndian(0);
    for (;;) {
      PGresult* r = Exec("step", {last});
      if (PQntuples(r) == 0) {
        PQclear(r);
        return rows;
      }
      // The id is taken before Copy, which frees the result. The length is given because the
      // binary value contains zero bytes.
      last.assign(PQgetvalue(r, 0, 0), 8);
      Copy(r, 1);
      ++rows;
    }
  }
  long Nexts() {
    long rows = 0;
    // The empty image goes out as a zero-length bytea, not as NULL, and with seq 0 it sorts before
    // any longer image, so the first probe finds the first entry.
    std::string image, seq = BigEndian(0);
    for (;;) {
      PGresult* r = Exec("next", {image, seq});
      if (PQntuples(r) == 0) {
        PQclear(r);
        return rows;
      }
      image.assign(PQgetvalue(r, 0, 0), size_t(PQgetlength(r, 0, 0)));
      seq.assign(PQgetvalue(r, 0, 1), 8);
      Copy(r, 2);
      ++rows;
    }
  }
  // One query streaming every row.
  long Stream(const std::string& sql) {
    // The final 1 asks for binary results. Single-row mode has to be chosen right after sending,
    // before the first PQgetResult; otherwise libpq gathers the whole table in memory.
    PQsendQueryParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1);
    PQsetSingleRowMode(conn_);
    long rows = 0;
    // Each row arrives as its own one-row result, then an empty one closes the query. Reading on
    // to the null pointer leaves the connection ready for its next command.
    while (PGresult* r = PQgetResult(conn_)) {
      if (PQntuples(r) == 1) {
        std::memcpy(buffer_, PQgetvalue(r, 0, 0), std::min<size_t>(sizeof buffer_, size_t(PQgetlength(r, 0, 0))));
        ++rows;
      }
      PQclear(r);
    }
    return rows;
  }
  void Lookups(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) Copy(Exec("equal", {id}), 0);
  }
  // One transaction per record: the record, six index entries, the counters.
  void Inserts(long from, long count) {
    for (long n = from; n < from + count; ++n) {
      // The offset sets these explicit ids apart from low ones: comp 100,000 is stored under
      // 100,100,000.
      const std::string rec = Comp(n), id = BigEndian(100000000 + n);
      // Ten round trips per record: BEGIN, the record, six entries, the counters and COMMIT.
      PQclear(PQexec(conn_, "BEGIN"));
      PQclear(Exec("record", {id, rec}));
      // Overlapping 11-byte slices starting at bytes 52 to 57 stand in for the six key images.
      for (int k = 0; k < 6; ++k) PQclear(Exec("entry" + std::to_string(k), {rec.substr(52 + size_t(k), 11), id}));
      PQclear(PQexec(conn_, "UPDATE zeb.files SET records = records, changes = changes + 1 "
                            "WHERE name = 'BENCH_COMPS.DAT'"));
      PQclear(PQexec(conn_, "COMMIT"));
    }
  }
  const std::string& records_table() const { return records_; }
  const std::string& key2_table() const { return keys_[2]; }

 private:
  // No parameter types are passed, so the server takes them from the casts in the SQL.
  void Prepare(const std::string& name, const std::string& sql) {
    PQclear(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
  }
  // Sends every value in binary and asks for binary results. The arrays hold at most four values,
  // and they point into the caller's strings, which live until the call returns. The caller must
  // clear the result.
  PGresult* Exec(const std::string& name, std::initializer_list<std::string> values) {
    const char* data[4];
    int lengths[4], formats[4], n = 0;
    for (const std::string& v : values) {
      data[n] = v.data();
      lengths[n] = int(v.size());
      formats[n++] = 1;
    }
    return PQexecPrepared(conn_, name.c_str(), n, data, lengths, formats, 1);
  }
  // Takes over the result and clears it, even with no rows, so the caller must have read
  // everything else from it first.
  void Copy(PGresult* r, int column) {
    if (PQntuples(r) > 0)
      std::memcpy(buffer_, PQgetvalue(r, 0, column),
                  std::min<size_t>(sizeof buffer_, size_t(PQgetlength(r, 0, column))));
    PQclear(r);
  }
  PGconn* conn_;
  std::string records_;
  std::vector<std::string> keys_;
  char buffer_[4096];
};

// Operations per second of the engine on the file at `file` (the server's
// or an embedded one, as ZEB_DATABASE is set).
struct Engine {
  double step = 0, next = 0, equal = 0, insert = 0;
};

// The walks run before the inserts, so they cover the file as it was built; afterwards it holds
// `inserts` more records, numbered from `records` up.
Engine Measure(const fs::path& file, long records, const std::vector<std::string>& ids, long inserts) {
  Station s;
  s.Open(file);
  Caller c;
  c.block = s.block;
  Engine e;
  long n = 0;
  double t = Seconds([&] { for (Status st = c.Call(kStepFirst, 0); st == kOk; st = c.Call(kStepNext, 0)) ++n; });
  e.step = double(n) / t;
  n = 0;
  t = Seconds([&] { for (Status st = c.Call(kGetFirst, 2); st == kOk; st = c.Call(kGetNext, 2)) ++n; });
  e.next = double(n) / t;
  e.equal = double(ids.size()) / Seconds([&] { for (const std::string& id : ids) c.Get(kGetEqual, 0, id); });
  e.insert = double(inserts) / Seconds([&] { for (long i = 0; i < inserts; ++i) s.Insert(Comp(records + i)); });
  (void)records;
  return e;
}

// The ratio is server over raw, so 5,000/s against 10,000/s prints 0.50 and higher is better for
// the engine.
void Line(const char* what, double server, double raw, double embedded) {
  std::printf("%-30s server %10.0f/s   raw libpq %10.0f/s   ratio %.2f   embedded %10.0f/s\n", what, server,
              raw, server / raw, embedded);
}

}  // namespace
}  // namespace zeb

int main(int argc, char** argv) {
  using namespace zeb;
  if (argc < 2 || argc > 3) {
    std::fputs("usage: recordmgr_server_bench CONNECTION [RECORDS >= 1000]\n", stderr);
    return 2;
  }
  const std::string connection = argv[1];
  // Text that is not a number reads as 0 and is turned away by the minimum below.
  const long records = argc > 2 ? std::atol(argv[2]) : 100000;
  if (records < 1000) return 2;
  const fs::path dir = fs::temp_directory_path() / ("recordmgr_server_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path big = dir / kFileName, small = dir / "BENCH_10K.DAT";
  std::mt19937 random(1);
  std::vector<std::string> ids;
  // The fixed seed and the numbers below `records` give every side the same lookups.
  for (int i = 0; i < 20000; ++i) ids.push_back(Id(long(random() % records)));
  constexpr long kInserts = 500;

  // The embedded engine first, on files in `dir`.
  Build(big, records);
  Build(small, 10000);
  const Engine embedded = Measure(big, records, ids, kInserts);
  const double embedded_small = RangeCost(small, 10000, 500), embedded_big = RangeCost(big, records, 500);
  // The embedded figures must be complete by now: the same paths are used again below, for the
  // server's files.
  fs::remove_all(dir);
  fs::create_directories(dir);

  // ZEB_DATABASE holds the files under the current directory.
  fs::current_path(dir);
  ::setenv("ZEB_DATABASE", connection.c_str(), 1);
  std::printf("building %ld comps on the server...\n", records);
  std::printf("built in %.1f s\n", Seconds([&] { Build(big, records); }));
  Build(small, 10000);
  Raw raw(connection);
  const Engine server = Measure(big, records, ids, kInserts);
  long rows = 0;
  // The walk is timed in a statement of its own because it sets `rows`; in a single division the
  // count could be read before the walk ran.
  const double raw_steps = [&] { const double t = Seconds([&] { rows = raw.Steps(); }); return double(rows) / t; }();
  const double raw_step_stream = [&] {
    const double t = Seconds([&] { rows = raw.Stream("SELECT data FROM " + raw.records_table() + " ORDER BY id"); });
    return double(rows) / t;
  }();
  const double raw_nexts = [&] { const double t = Seconds([&] { rows = raw.Nexts(); }); return double(rows) / t; }();
  const double raw_next_stream = [&] {
    const double t = Seconds([&] {
      rows = raw.Stream("SELECT r.data FROM " + raw.key2_table() + " k JOIN " + raw.records_table() +
                        " r ON r.id = k.id ORDER BY k.image, k.seq");
    });
    return double(rows) / t;
  }();
  const double raw_equal = double(ids.size()) / Seconds([&] { raw.Lookups(ids); });
  // Inserts the same comps that Measure gave the engine, under other ids.
  const double raw_insert = double(kInserts) / Seconds([&] { raw.Inserts(records, kInserts); });

  std::printf("%ld records; raw libpq: one probe per record unless said\n", records);
  Line("Step Next, whole file", server.step, raw_steps, embedded.step);
  Line("  (raw: one streaming query)", server.step, raw_step_stream, embedded.step);
  Line("Get Next, key 2", server.next, raw_nexts, embedded.next);
  Line("  (raw: one streaming query)", server.next, raw_next_stream, embedded.next);
  Line("Get Equal, random ID", server.equal, raw_equal, embedded.equal);
  Line("Insert (one commit each)", server.insert, raw_insert, embedded.insert);
  // These two server ranges run after both sides' inserts; comparing the sizes shows whether a
  // range costs more in a larger file.
  std::printf("100-record key range on key 2: server %.1f us on 10,000 records, %.1f us on %ld "
              "(embedded %.1f us, %.1f us)\n",
              RangeCost(small, 10000, 500), RangeCost(big, records, 500), records, embedded_small, embedded_big);
  return 0;
}
