// recordmgr_bench [RECORDS] [DIR]: the record manager against raw SQLite on
// a comp file of RECORDS 622-byte records (default 1,000,000) with the comp
// file's six keys. Each figure is operations per second for the engine and
// for the same work done with SQLite queries on the same file in the same
// run, and their ratio.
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

#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using testing::Station;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Id(long n) {
  char id[12];
  std::snprintf(id, sizeof id, "%011ld", n);
  return id;
}

std::string Comp(long n) {
  std::string r(622, '\0');
  auto* p = reinterpret_cast<uint8_t*>(r.data());
  StoreU16(p, uint16_t(900 + n % 3000));
  StoreI32(p + 10, int32_t(50000 + (n * 7919) % 900000));
  StoreI32(p + 14, int32_t(n % 9999));
  p[34] = uint8_t(1 + n % 28);
  p[35] = uint8_t(1 + n % 12);
  StoreU16(p + 36, uint16_t(1990 + n % 30));
  std::memcpy(p + 38, p + 34, 4);
  auto text = [&](size_t at, size_t width, const std::string& s) {
    r.replace(at, width, (s + std::string(width, ' ')).substr(0, width));
  };
  text(52, 11, Id(n));
  text(64, 22, n % 40 == 0 ? "" : "MAP " + std::to_string(n % 5000));
  text(87, 20, n % 50 == 0 ? "" : "Neighborhood " + std::to_string((n * 31) % 2000));
  text(108, 23, "Street " + std::to_string(n % 7000));
  for (size_t at = 132; at < r.size(); ++at) r[at] = char('a' + (n + at) % 26);
  return r;
}

void Build(const fs::path& file, long records) {
  fs::remove(file);
  if (testing::CreateFile(file, testing::CompSpec()) != kOk) std::exit(1);
  Station s;
  if (s.Open(file) != kOk) std::exit(1);
  RecordFile* f = OpenFileOf(s.block);
  f->BeginBatch();
  for (long n = 0; n < records; ++n)
    if (s.Insert(Comp(n)) != kOk) std::exit(1);
  f->EndBatch();
}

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

// A caller's buffers, as the programs keep them: no copies per call.
struct Caller {
  std::array<uint8_t, kPositionBlockSize> block{};
  std::array<uint8_t, 700> data{};
  std::array<uint8_t, 255> key{};
  Status Call(int op, int key_number) {
    uint16_t length = uint16_t(data.size());
    return RecordManagerCall(op, block, data, length, key, key_number);
  }
  Status Get(int op, int key_number, const std::string& value) {
    std::copy(value.begin(), value.end(), key.begin());
    return Call(op, key_number);
  }
};

// The engine's work and the same in raw SQLite, run by turns `rounds`
// times; the fastest run of each, so that a passing load on the machine
// does not count against one side.
struct Times {
  double engine = 1e300, raw = 1e300;
};
Times BestOf(int rounds, const std::function<void()>& engine, const std::function<void()>& raw) {
  Times best;
  for (int i = 0; i < rounds; ++i) {
    best.engine = std::min(best.engine, Seconds(engine));
    best.raw = std::min(best.raw, Seconds(raw));
  }
  return best;
}

void Report(const char* what, long ops, double engine, double raw) {
  const double e = ops / engine, r = ops / raw;
  std::printf("%-28s engine %12.0f/s   raw SQLite %12.0f/s   ratio %.2f\n", what, e, r, e / r);
}

// Microseconds for Get Greater or Equal at a random neighborhood and 99 Get Next.
double RangeCost(const fs::path& file, long records, int ranges) {
  Station s;
  s.Open(file);
  Caller c;
  c.block = s.block;
  std::mt19937 random(7);
  const double seconds = Seconds([&] {
    for (int i = 0; i < ranges; ++i) {
      std::string key = "Neighborhood " + std::to_string(random() % 2000);
      key.resize(20, ' ');
      c.Get(kGetGreaterOrEqual, 2, key);
      for (int n = 0; n < 99; ++n) c.Call(kGetNext, 2);
    }
  });
  (void)records;
  return seconds / ranges * 1e6;
}

}  // namespace
}  // namespace zeb

int main(int argc, char** argv) {
  using namespace zeb;
  const long records = argc > 1 ? std::atol(argv[1]) : 1000000;
  const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  const fs::path big = dir / "bench_comps.dat", small = dir / "bench_comps_10k.dat";
  if (records < 1000) {
    std::fputs("usage: recordmgr_bench [RECORDS >= 1000] [DIR]\n", stderr);
    return 2;
  }
  std::printf("building %ld comps...\n", records);
  std::printf("built in %.1f s\n", Seconds([&] { Build(big, records); }));
  Build(small, 10000);

  Station s;
  s.Open(big);
  Caller c;
  c.block = s.block;
  Raw raw(big);
  constexpr int kRounds = 3;
  long steps = 0;
  const Times step = BestOf(
      kRounds,
      [&] {
        steps = 0;
        for (Status st = c.Call(kStepFirst, 0); st == kOk; st = c.Call(kStepNext, 0)) ++steps;
      },
      [&] { raw.Scan("SELECT data FROM records ORDER BY id"); });
  Report("Step Next, whole file", steps, step.engine, step.raw);

  long nexts = 0;
  const Times next = BestOf(
      kRounds,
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
  const Times equal = BestOf(
      kRounds, [&] { for (const std::string& id : ids) c.Get(kGetEqual, 0, id); },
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

  std::printf("100-record key range on key 2: %.1f us on 10,000 records, %.1f us on %ld records\n",
              RangeCost(small, 10000, 2000), RangeCost(big, records, 2000), records);
  s.Close();
  for (const fs::path& f : {big, small}) fs::remove(f);
  return 0;
}
