// comps_bench [COMPS] [DIR]: the comparable search on a comp file of COMPS
// comps (default 1,000,000): the full scan and each indexed rule with a
// narrow range, as records examined per second beside a raw SQLite scan of
// the same file in the same run; a narrow indexed search on 10,000 comps
// and on COMPS; the bulk load of the file; a CSV import of 100,000 rows.
// With ZEB_DATABASE set, the same searches on the office database server,
// the full scan beside a cursor on the same table. The RATIO lines are
// bench/run.sh's.
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <cstring>
#include <vector>
#include <sstream>
#include <string>

#include "bench/comp_bench_file.h"
#include "bench/import_csv.h"
#include "kit/screen/format_field.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "market/comps/comp_import.h"
#include "market/comps/comp_loader.h"
#include "market/comps/search_comps.h"
#include "platform/console/headless_console.h"
#include "platform/recordmgr/engine_choice.h"
#include "platform/recordmgr/pg_schema.h"
#include "platform/recordmgr/record_file.h"

namespace zeb::comps {
namespace {

namespace fs = std::filesystem;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* const kNeighborhoods[] = {"Maple Ridge", "Oak Hills", "Old Town", "Woodside Green",
                                      "Cherrington", "Highland Lakes", "Sunbury Meadows"};
const char* const kStreets[] = {"Main St", "Elm Ave", "Hawthorne Ct", "Birchwood Dr", "Plum St",
                                "Lakeshore Dr", "Vine St", "Park St"};

CompRecord RandomComp(std::mt19937& rng) {
  CompRecord r;
  char text[32];
  // Many neighborhoods and streets, so that a prefix range is narrow.
  std::snprintf(text, sizeof text, "%s %u", kNeighborhoods[rng() % 7], unsigned(rng() % 3000));
  r.SetText(kNeighborhood, text);
  std::snprintf(text, sizeof text, "%s %u", kStreets[rng() % 8], unsigned(rng() % 5000));
  r.SetText(kStreetName, text);
  std::snprintf(text, sizeof text, "%u-%u", unsigned(rng() % 100), unsigned(rng() % 1000));
  r.SetText(kMapReference, text);
  r.SetStreetNumber(int32_t(1 + rng() % 9000));
  r.SetSalesPrice(int32_t(60000 + rng() % 400000));
  r.SetLivingArea(int16_t(900 + rng() % 3000));
  r.SetBedrooms(int16_t(1 + rng() % 5));
  r.SetYearBuilt(int16_t(1940 + rng() % 58));
  r.SetDate(kClosedDate, DateRecord{uint8_t(1 + rng() % 28), uint8_t(1 + rng() % 12), uint16_t(1990 + rng() % 9)});
  r.SetText(kStatus, "S");
  r.SetText(kDesign, rng() % 2 ? "Ranch" : "2Sty/Colon");
  r.SetText(kCondition, "Average");
  r.SetText(kGarage, "2 Car Att.");
  r.SetText(kDataSource, "MLS");
  return r;
}

// Builds the file through the loader; the stamps spread over 1,000 days so
// the date keys have narrow ranges too.
double Build(const std::string& name, long comps) {
  // Made anew (on the database server too, where an earlier run's file stays).
  if (zeb::RecordFile::Create(name, CompFileSpec(), false) != kOk) std::exit(1);
  CompFile comp;
  if (OpenCompFile(comp, 0, name) != kOk) std::exit(1);
  std::mt19937 rng(7);
  const double seconds = Seconds([&] {
    CompLoader loader(comp);
    for (long i = 0; i < comps; ++i) {
      CompRecord r = RandomComp(rng);
      r.SetText(kId, CompIdText(double(i + 1)));
      PrepareForSave(r);
      const DateRecord stamp = JulianToDate(JulianDay(1995, 1, 1) + int32_t(i % 1000));
      r.SetDate(kModifiedDate, stamp);
      r.SetDate(kSystemDate, stamp);
      if (loader.Insert(r) != kOk) std::exit(1);
    }
    if (loader.Finish() != kOk) std::exit(1);
  });
  CloseCompFile(comp);
  return seconds;
}

struct Timed {
  double seconds;
  int64_t examined;
  int found;
};

Timed Search(const std::string& name, const SearchSpec& spec) {
  CompFile comp;
  OpenCompFile(comp, 0, name);
  CompList list(999);
  ScanResult result;
  const double seconds = Seconds([&] { result = RunScan(comp, ChooseScan(spec), spec, list, name); });
  CloseCompFile(comp);
  return {seconds, result.examined, list.Count()};
}

// Every record read in a plain SQLite scan of the same file, each copied
// into a comp buffer as the search's reads are.
double RawScan(const std::string& name, int64_t& rows) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT data FROM records", -1, &s, nullptr);
  rows = 0;
  std::array<uint8_t, kCompSize> record{};
  const double seconds = Seconds([&] {
    while (sqlite3_step(s) == SQLITE_ROW) {
      const size_t n = std::min<size_t>(size_t(sqlite3_column_bytes(s, 0)), record.size());
      std::memcpy(record.data(), sqlite3_column_blob(s, 0), n);
      ++rows;
    }
  });
  sqlite3_finalize(s);
  sqlite3_close(db);
  return seconds;
}

// Every record of the file on the database server, read through a cursor
// 1,000 rows a fetch, each copied into a comp buffer.
double RawServerScan(const zeb::EngineChoice& engine, int64_t& rows) {
  PGconn* conn = PQconnectdb(engine.connection.c_str());
  const std::string records = zeb::RecordsTable(zeb::TableTag(engine.name));
  std::array<uint8_t, kCompSize> record{};
  rows = 0;
  const auto exec = [&](const std::string& sql) { PQclear(PQexec(conn, sql.c_str())); };
  const double seconds = Seconds([&] {
    exec("BEGIN");
    exec("DECLARE scan NO SCROLL CURSOR FOR SELECT data FROM " + records + " ORDER BY id");
    for (;;) {
      PGresult* r = PQexecParams(conn, "FETCH 1000 FROM scan", 0, nullptr, nullptr, nullptr, nullptr, 1);
      const int n = PQntuples(r);
      for (int i = 0; i < n; ++i)
        std::memcpy(record.data(), PQgetvalue(r, i, 0),
                    std::min<size_t>(size_t(PQgetlength(r, i, 0)), record.size()));
      rows += n;
      PQclear(r);
      if (n == 0) break;
    }
    exec("COMMIT");
  });
  PQfinish(conn);
  return seconds;
}

// Step Next over the whole file through the record manager alone: the part
// of a full scan that is not the search's own work.
Timed StepAll(const std::string& name) {
  CompFile comp;
  OpenCompFile(comp, 0, name);
  std::array<uint8_t, 255> key{};
  int64_t n = 0;
  const double seconds = Seconds([&] {
    uint16_t length = kCompSize;
    for (Status s = BtrieveOp(kStepFirst, comp.block(), comp.record.Bytes(), length, key, 0, "\x09");
         s == kOk; s = BtrieveOp(kStepNext, comp.block(), comp.record.Bytes(), length, key, 0, "\x09")) {
      ++n;
      length = kCompSize;
    }
  });
  CloseCompFile(comp);
  return {seconds, n, 0};
}

SearchSpec Spec() {
  SearchSpec s;
  s.max_list_size = 999;
  return s;
}

void Report(const char* what, const Timed& t, double raw_rate) {
  const double rate = t.examined / std::max(t.seconds, 1e-9);
  std::printf("%-34s %9lld examined %5d found %9.4f s %12.0f /s", what,
              static_cast<long long>(t.examined), t.found, t.seconds, rate);
  if (raw_rate > 0) std::printf("  ratio %.2f", rate / raw_rate);
  std::printf("\n");
}

}  // namespace
}  // namespace zeb::comps

int main(int argc, char** argv) {
  using namespace zeb::comps;
  const long comps = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const std::string dir = argc > 2 ? argv[2] : fs::temp_directory_path().string();
  if (chdir(dir.c_str()) != 0) return 1;
  zeb::HeadlessConsole console;
  zeb::UseConsole(console);
  zeb::ScopedToday today(zeb::DateRecord{12, 5, 1998});

  const double load = Build("BENCHBIG.DAT", comps);
  std::printf("bulk load of %ld comps: %.1f s (%.0f comps/s)\n", comps, load, comps / load);
  Build("BENCHSML.DAT", 10000);

  // With ZEB_DATABASE (or ZEBDB.CONF in DIR) the comp files are on the
  // office database server: the searches are the server's, and the raw scan
  // is a cursor on the server's table.
  SearchSpec full = Spec();
  full.price_min = 459990;  // a criterion few meet: the whole file is read
  const std::string size = comps % 1000000 == 0 ? std::to_string(comps / 1000000) + "m"
                                                 : std::to_string(comps / 1000) + "k";
  // The full scan and a raw scan of the same records by turns: medians.
  const zeb::EngineChoice engine = zeb::EngineFor("BENCHBIG.DAT");
  const bool embedded = engine.connection.empty();
  std::vector<double> ours, raw;
  Timed scan{};
  int64_t raw_rows = 0;
  for (int i = 0; i < 5; ++i) {
    scan = Search("BENCHBIG.DAT", full);
    ours.push_back(scan.examined / scan.seconds);
    const double seconds = embedded ? RawScan("BENCHBIG.DAT", raw_rows) : RawServerScan(engine, raw_rows);
    raw.push_back(raw_rows / std::max(seconds, 1e-9));
  }
  const double rate = zeb::bench::Median(ours), raw_rate = zeb::bench::Median(raw);
  if (!embedded) std::printf("comp files on the database server %s\n", engine.connection.c_str());
  std::printf("%-34s %9lld rows %22s %12.0f /s\n",
              embedded ? "raw SQLite scan (copying each row)" : "raw libpq cursor (1,000 a fetch)",
              static_cast<long long>(raw_rows), "", raw_rate);
  std::printf("%-34s %9lld examined %5d found %21.0f /s  ratio %.2f\n", "full scan (physical order)",
              static_cast<long long>(scan.examined), scan.found, rate, rate / raw_rate);
  zeb::bench::PrintRatio(((embedded ? "comp_scan_" : "server_comp_scan_") + size).c_str(), rate, raw_rate,
                         rate / raw_rate);
  Report("record manager Step Next alone", StepAll("BENCHBIG.DAT"), raw_rate);

  // IDs that every file size holds, so that both files answer the same 100.
  SearchSpec id = Spec();
  id.id_from = "5000";
  id.id_to = "5099";
  SearchSpec map = Spec();
  map.map = "42-17";
  SearchSpec prefix = Spec();
  prefix.map = "42-17*";
  SearchSpec neighborhood = Spec();
  neighborhood.neighborhood = "Oak Hills 1234";
  SearchSpec street = Spec();
  street.street_name = "Elm Ave 4321";
  SearchSpec modified = Spec();
  modified.modified_min = zeb::DateRecord{1, 3, 1996};
  modified.modified_max = zeb::DateRecord{1, 3, 1996};
  SearchSpec system = Spec();
  system.system_min = zeb::DateRecord{10, 7, 1995};
  system.system_max = zeb::DateRecord{10, 7, 1995};
  const std::pair<const char*, SearchSpec*> rules[] = {
      {"ID range (100 IDs)", &id},       {"map reference 42-17", &map},
      {"map prefix 42-17*", &prefix},    {"neighborhood Oak Hills 1234", &neighborhood},
      {"street Elm Ave 4321", &street},  {"modified date (one day)", &modified},
      {"system date (one day)", &system}};
  for (const auto& [what, spec] : rules) Report(what, Search("BENCHBIG.DAT", *spec), 0);

  const Timed small = Search("BENCHSML.DAT", id);
  const Timed big = Search("BENCHBIG.DAT", id);
  std::printf("narrow ID search: %.4f s on 10,000 comps, %.4f s on %ld comps\n", small.seconds,
              big.seconds, comps);

  const std::string csv = zeb::bench::ImportCsvText(100000);
  zeb::RecordFile::Create("BENCHIMP.DAT", CompFileSpec(), false);
  CompFile comp;
  OpenCompFile(comp, 0, "BENCHIMP.DAT");
  ImportSummary summary;
  std::string error;
  const double import_seconds = Seconds([&] {
    std::istringstream in(csv);
    summary = ImportCsv(comp, in, false, DefaultImportMapping(), [](int64_t, const std::string&) {},
                        nullptr, error);
  });
  CloseCompFile(comp);
  std::printf("CSV import of 100,000 rows: %lld imported in %.1f s\n",
              static_cast<long long>(summary.imported), import_seconds);
  for (const char* f : {"BENCHBIG.DAT", "BENCHSML.DAT", "BENCHIMP.DAT"}) {
    fs::remove(f);
    fs::remove(std::string(f) + "-wal");
    fs::remove(std::string(f) + "-shm");
  }
  return 0;
}
