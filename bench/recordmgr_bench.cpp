// recordmgr_bench [RECORDS] [DIR]: the record manager against raw SQLite on
// comp files of RECORDS 622-byte records (default 1,000,000) and a tenth of
// that, with the comp file's six keys. Each figure is the engine's and the
// same work done with SQLite queries on the same file, by turns in the same
// run (medians), and their ratio; the RATIO lines are bench/run.sh's.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/comp_bench_file.h"
#include "platform/recordmgr/key_image.h"

namespace zeb {
namespace {

using namespace bench;

// The same queries the engine runs, stepped by hand on a second connection.
class Raw {
 public:
  explicit Raw(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  }
  ~Raw() { sqlite3_close(db_); }
  // Streams `sql` and copies each row's first column; returns the rows.
  long Scan(const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    long rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::memcpy(buffer_, sqlite3_column_blob(s, 0), size_t(sqlite3_column_bytes(s, 0)));
      ++rows;
    }
    sqlite3_finalize(s);
    return rows;
  }
  void Lookups(const std::vector<std::string>& ids) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT r.data FROM k0 AS k CROSS JOIN records AS r ON r.id = k.id "
                            "WHERE k.image = ?1 ORDER BY k.seq LIMIT 1", -1, &s, nullptr);
    for (const std::string& id : ids) {
      sqlite3_bind_blob(s, 1, id.data(), int(id.size()), SQLITE_STATIC);
      if (sqlite3_step(s) == SQLITE_ROW)
        std::memcpy(buffer_, sqlite3_column_blob(s, 0), size_t(sqlite3_column_bytes(s, 0)));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
  }
  // One transaction per record: the record and its six index entries.
  void Inserts(long from, long count) {
    sqlite3_stmt* record = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO records(version, seqs, data) VALUES(1, zeroblob(48), ?1)",
                       -1, &record, nullptr);
    std::vector<sqlite3_stmt*> entries(6);
    for (int k = 0; k < 6; ++k)
      sqlite3_prepare_v2(db_, ("INSERT INTO k" + std::to_string(k) +
                               "(image, seq, id) VALUES(?1, 1 + (SELECT count(*) FROM k" +
                               std::to_string(k) + " WHERE image = ?1), ?2)").c_str(),
                         -1, &entries[k], nullptr);
    for (long n = from; n < from + count; ++n) {
      const std::string rec = Comp(n);
      sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      sqlite3_bind_blob(record, 1, rec.data(), int(rec.size()), SQLITE_STATIC);
      sqlite3_step(record);
      sqlite3_reset(record);
      const int64_t id = sqlite3_last_insert_rowid(db_);
      for (int k = 0; k < 6; ++k) {
        const std::string image = rec.substr(52 + k, 11);  // stand-in keys of the same sizes
        sqlite3_bind_blob(entries[k], 1, image.data(), int(image.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(entries[k], 2, id);
        sqlite3_step(entries[k]);
        sqlite3_reset(entries[k]);
      }
      sqlite3_exec(db_, "UPDATE recordmgr_file SET records = records + 1", nullptr, nullptr, nullptr);
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(record);
    for (sqlite3_stmt* s : entries) sqlite3_finalize(s);
  }

 private:
  sqlite3* db_ = nullptr;
  uint8_t buffer_[4096];
};

// The engine's last search stays open until its next call, holding a read
// transaction whose file lock would spare the reference's reads in this
// process their own locking: a Stat ends it before the reference's turn.
void EndTurn(Caller& c) { c.Call(kStat, 0); }

void Report(const char* what, long ops, double engine, double raw) {
  const double e = ops / engine, r = ops / raw;
  std::printf("%-28s engine %12.0f/s   raw SQLite %12.0f/s   ratio %.2f\n", what, e, r, e / r);
}

// Step First and Step Next to the end against a raw scan in id order
// copying each record; records per second.
void StepNext(const fs::path& file, const char* name, int rounds) {
  Station s;
  s.Open(file);
  Caller c;
  c.block = s.block;
  Raw raw(file);
  long steps = 0, rows = 0;
  const Times t = MedianOf(
      rounds,
      [&] {
        steps = 0;
        for (Status st = c.Call(kStepFirst, 0); st == kOk; st = c.Call(kStepNext, 0)) ++steps;
      },
      [&] { rows = raw.Scan("SELECT data FROM records ORDER BY id"); });
  Report("Step Next, whole file", steps, t.engine, t.raw);
  PrintRatio(name, steps / t.engine, rows / t.raw, (steps / t.engine) / (rows / t.raw));
}

// Get Greater or Equal at a random neighborhood and 99 Get Next, against
// one query for the same 100 entries (LIMIT 100) copying each record;
// microseconds per range.
void KeyRange(const fs::path& file, const char* name, int rounds) {
  constexpr int kRanges = 2000;
  FileSpec spec;
  ParseFileSpec(testing::CompSpec(), spec);
  std::vector<std::string> starts, images;
  std::mt19937 random(7);
  for (int i = 0; i < kRanges; ++i) {
    std::string key = "Neighborhood " + std::to_string(random() % 2000);
    key.resize(20, ' ');
    images.push_back(KeyImage(spec, spec.keys[2], key));
    starts.push_back(std::move(key));
  }
  Station s;
  s.Open(file);
  Caller c;
  c.block = s.block;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT r.data FROM k2 AS k CROSS JOIN records AS r ON r.id = k.id "
                         "WHERE k.image >= ?1 ORDER BY k.image, k.seq LIMIT 100", -1, &q, nullptr);
  std::array<uint8_t, 4096> buffer{};
  const Times t = MedianOf(
      rounds,
      [&] {
        for (const std::string& start : starts) {
          c.Get(kGetGreaterOrEqual, 2, start);
          for (int n = 0; n < 99; ++n) c.Call(kGetNext, 2);
        }
        EndTurn(c);
      },
      [&] {
        for (const std::string& image : images) {
          sqlite3_bind_blob(q, 1, image.data(), int(image.size()), SQLITE_STATIC);
          while (sqlite3_step(q) == SQLITE_ROW)
            std::memcpy(buffer.data(), sqlite3_column_blob(q, 0), size_t(sqlite3_column_bytes(q, 0)));
          sqlite3_reset(q);
        }
      });
  sqlite3_finalize(q);
  sqlite3_close(db);
  const double ours = t.engine / kRanges * 1e6, reference = t.raw / kRanges * 1e6;
  std::printf("100-record key range on key 2: engine %.1f us, raw SQLite (LIMIT 100) %.1f us\n", ours,
              reference);
  PrintRatio(name, ours, reference, reference / ours);
}

}  // namespace
}  // namespace zeb

// recordmgr_bench [RECORDS] [DIR]: RECORDS is the large file (default
// 1,000,000); a file of a tenth of it is measured as well.
int main(int argc, char** argv) {
  using namespace zeb;
  const long records = argc > 1 ? std::atol(argv[1]) : 1000000;
  const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const fs::path big = dir / "bench_comps.dat", small = dir / "bench_comps_small.dat";
  if (records < 1000) {
    std::fputs("usage: recordmgr_bench [RECORDS >= 1000] [DIR]\n", stderr);
    return 2;
  }
  // The names bench/run.sh reports: the default sizes, or the sizes given.
  const auto name = [&](const char* what, long n) {
    return std::string(what) + "_" + (n % 1000000 == 0 ? std::to_string(n / 1000000) + "m"
                                                        : std::to_string(n / 1000) + "k");
  };
  constexpr int kRounds = 5;
  std::printf("building %ld comps...\n", records);
  std::printf("built in %.1f s\n", Seconds([&] { Build(big, records); }));
  Build(small, records / 10);
  StepNext(small, name("step_next", records / 10).c_str(), kRounds);
  StepNext(big, name("step_next", records).c_str(), kRounds);
  KeyRange(big, name("key_range", records).c_str(), kRounds);

  Station s;
  s.Open(big);
  Caller c;
  c.block = s.block;
  Raw raw(big);
  long nexts = 0;
  const Times next = MedianOf(
      3,
      [&] {
        nexts = 0;
        for (Status st = c.Call(kGetFirst, 2); st == kOk; st = c.Call(kGetNext, 2)) ++nexts;
      },
      [&] {
        raw.Scan("SELECT r.data FROM k2 AS k CROSS JOIN records AS r ON r.id = k.id "
                 "ORDER BY k.image, k.seq");
      });
  Report("Get Next, key 2", nexts, next.engine, next.raw);

  std::mt19937 random(1);
  std::vector<std::string> ids;
  for (int i = 0; i < 200000; ++i) ids.push_back(Id(long(random() % records)));
  const Times equal = MedianOf(
      3,
      [&] {
        for (const std::string& id : ids) c.Get(kGetEqual, 0, id);
        EndTurn(c);
      },
      [&] { raw.Lookups(ids); });
  Report("Get Equal, random ID", long(ids.size()), equal.engine, equal.raw);

  // Commits wait for the disk, whose speed drifts with the machine's other
  // work: the two sides insert by turns, 200 records at a time.
  const long inserts = 2000, turn = 200;
  double insert_engine = 0, insert_raw = 0;
  for (long from = records; from < records + inserts; from += turn) {
    insert_engine += Seconds([&] {
      for (long n = from; n < from + turn; ++n) s.Insert(Comp(n));
    });
    insert_raw += Seconds([&] { raw.Inserts(from + inserts, turn); });
  }
  Report("Insert (one commit each)", inserts, insert_engine, insert_raw);
  s.Close();
  for (const fs::path& f : {big, small}) fs::remove(f);
  return 0;
}
