// bulk_bench [ROWS] [DIR] [ROUNDS]: the bulk loads of the comp file, each by
// turns with a reference that does the same work directly against SQLite,
// medians of ROUNDS (default 3) runs: `zebimport` of an MLS export of ROWS
// closed sales (default 1,000,000) into an empty comp file against the
// sqlite3 shell's .import of the same file into a table with six indexes
// (one transaction, the batch's cache, WAL, synchronous FULL), zebimport's
// peak memory against 80 MB, and `zebsample --comps ROWS` against the same
// records and index entries written with prepared statements in one
// transaction. The programs are the ones beside this one.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/comp_bench_file.h"
#include "bench/import_csv.h"
#include "platform/recordmgr/key_image.h"

namespace zeb {
namespace {

using namespace bench;

struct Run {
  double seconds = 0;
  double peak_mb = 0;
  bool ok = false;
};

// Runs `args` in `dir` with standard input from `input` (when given) and
// output thrown away; its time and peak memory.
Run Spawn(const std::vector<std::string>& args, const fs::path& dir, const std::string& input = "") {
  Run run;
  const auto start = std::chrono::steady_clock::now();
  std::fflush(stdout);  // or the child writes it out a second time
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (!input.empty() && !freopen(input.c_str(), "r", stdin)) _exit(126);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_mb = double(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) std::fprintf(stderr, "bulk_bench: %s failed (status %d)\n", args[0].c_str(), status);
  return run;
}

void RemoveDb(const fs::path& file) {
  for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + side);
}

// The reference import: six indexes over columns of the sizes of the comp
// file's keys, made before the rows go in, as the record manager's are.
std::string ImportScript(const fs::path& csv) {
  return "PRAGMA journal_mode=WAL;\nPRAGMA synchronous=FULL;\nPRAGMA cache_size=-32768;\n"
         "CREATE TABLE sales(address TEXT, city TEXT, zip TEXT, price TEXT, sold TEXT, sqft TEXT, "
         "beds TEXT, baths TEXT, built TEXT, subdivision TEXT, remarks TEXT);\n"
         "CREATE INDEX s0 ON sales(address, sold, price);\n"
         "CREATE INDEX s1 ON sales(zip, price);\n"
         "CREATE INDEX s2 ON sales(subdivision);\n"
         "CREATE INDEX s3 ON sales(address, city);\n"
         "CREATE INDEX s4 ON sales(sold);\n"
         "CREATE INDEX s5 ON sales(built, sqft);\n"
         "BEGIN;\n.import --csv --skip 1 " + csv.string() + " sales\nCOMMIT;\n";
}

// What zebsample's comp file holds, written again into `to` with prepared
// statements in one transaction: each record and then its index entries,
// read from `from` as they are written. Seconds.
double CopyLoad(const fs::path& from, const fs::path& to) {
  RemoveDb(to);
  sqlite3 *src = nullptr, *dst = nullptr;
  sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_open(to.c_str(), &dst);
  sqlite3_exec(dst, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768; "
                    "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(src, "SELECT sql FROM sqlite_master WHERE sql NOT NULL AND name NOT LIKE 'sqlite_%'",
                     -1, &q, nullptr);
  while (sqlite3_step(q) == SQLITE_ROW)
    sqlite3_exec(dst, reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), nullptr, nullptr, nullptr);
  sqlite3_finalize(q);
  sqlite3_prepare_v2(src, "SELECT spec FROM recordmgr_file", -1, &q, nullptr);
  sqlite3_step(q);
  FileSpec spec;
  ParseFileSpec({static_cast<const uint8_t*>(sqlite3_column_blob(q, 0)), size_t(sqlite3_column_bytes(q, 0))},
                spec);
  sqlite3_finalize(q);
  const double seconds = Seconds([&] {
    sqlite3_exec(dst, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *record = nullptr, *read = nullptr;
    sqlite3_prepare_v2(dst, "INSERT INTO records(version, seqs, data) VALUES(1, ?1, ?2)", -1, &record, nullptr);
    std::vector<sqlite3_stmt*> entries(spec.keys.size());
    for (size_t k = 0; k < entries.size(); ++k)
      sqlite3_prepare_v2(dst, ("INSERT INTO k" + std::to_string(k) + "(image, seq, id) VALUES(?1, ?2, ?3)").c_str(),
                         -1, &entries[k], nullptr);
    sqlite3_prepare_v2(src, "SELECT seqs, data FROM records ORDER BY id", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
      const auto* seqs = static_cast<const uint8_t*>(sqlite3_column_blob(read, 0));
      const std::span<const uint8_t> data(static_cast<const uint8_t*>(sqlite3_column_blob(read, 1)),
                                          size_t(sqlite3_column_bytes(read, 1)));
      sqlite3_bind_blob(record, 1, seqs, sqlite3_column_bytes(read, 0), SQLITE_STATIC);
      sqlite3_bind_blob(record, 2, data.data(), int(data.size()), SQLITE_STATIC);
      sqlite3_step(record);
      sqlite3_reset(record);
      const int64_t id = sqlite3_last_insert_rowid(dst);
      for (size_t k = 0; k < entries.size(); ++k) {
        const int64_t seq = int64_t(LoadU64(seqs + k * 8));
        if (seq == 0) continue;
        const std::string image = KeyImage(spec, spec.keys[k], RawKey(spec.keys[k], data));
        sqlite3_bind_blob(entries[k], 1, image.data(), int(image.size()), SQLITE_STATIC);
        sqlite3_bind_int64(entries[k], 2, seq);
        sqlite3_bind_int64(entries[k], 3, id);
        sqlite3_step(entries[k]);
        sqlite3_reset(entries[k]);
      }
    }
    sqlite3_finalize(read);
    sqlite3_finalize(record);
    for (sqlite3_stmt* s : entries) sqlite3_finalize(s);
    sqlite3_exec(dst, "COMMIT", nullptr, nullptr, nullptr);
  });
  sqlite3_close(src);
  sqlite3_close(dst);
  return seconds;
}

void Line(const char* what, double ours, double reference, const char* unit) {
  std::printf("%-34s ours %10.1f %-6s reference %10.1f %-6s\n", what, ours, unit, reference, unit);
}

}  // namespace
}  // namespace zeb

int main(int argc, char** argv) {
  using namespace zeb;
  const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
  const fs::path dir = fs::absolute(argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "bulk_bench");
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  if (rows < 1000 || rounds < 1) {
    std::fputs("usage: bulk_bench [ROWS >= 1000] [DIR] [ROUNDS]\n", stderr);
    return 2;
  }
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  fs::create_directories(dir);
  const fs::path csv = dir / "bench_import.csv", script = dir / "import.sql";
  {
    std::ofstream(csv, std::ios::binary) << bench::ImportCsvText(rows);
    std::ofstream(script) << ImportScript(csv);
  }
  const std::string size = rows % 1000000 == 0 ? std::to_string(rows / 1000000) + "m"
                                                : std::to_string(rows / 1000) + "k";
  std::vector<double> ours, reference, memory;
  for (int i = 0; i < rounds; ++i) {
    RemoveDb(dir / "BENCHIMP.DAT");
    const Run run = Spawn({(bin / "zebimport").string(), csv.string(), "--comp-file", "BENCHIMP.DAT"}, dir);
    RemoveDb(dir / "reference.db");
    const Run ref = Spawn({"sqlite3", (dir / "reference.db").string()}, dir, script.string());
    if (!run.ok || !ref.ok) return 1;
    ours.push_back(rows / run.seconds);
    reference.push_back(rows / ref.seconds);
    memory.push_back(run.peak_mb);
  }
  const double import = bench::Median(ours), import_ref = bench::Median(reference),
               peak = bench::Median(memory);
  Line("CSV import, rows/s", import, import_ref, "/s");
  Line("zebimport peak memory", peak, 80, "MB");
  bench::PrintRatio(("csv_import_" + size).c_str(), import, import_ref, import / import_ref);
  bench::PrintRatio(("zebimport_memory_" + size).c_str(), peak, 80, 80 / peak);

  ours.clear();
  reference.clear();
  for (int i = 0; i < rounds; ++i) {
    const Run run = Spawn({(bin / "zebsample").string(), "sample", "--comps", std::to_string(rows), "--force"}, dir);
    if (!run.ok) return 1;
    ours.push_back(run.seconds);
    reference.push_back(CopyLoad(dir / "sample" / "ZEBCOMPS.DAT", dir / "copy.db"));
  }
  const double sample = bench::Median(ours), sample_ref = bench::Median(reference);
  Line("zebsample --comps, seconds", sample, sample_ref, "s");
  bench::PrintRatio(("sample_" + size).c_str(), sample, sample_ref, sample_ref / sample);
  fs::remove_all(dir);
  return 0;
}
