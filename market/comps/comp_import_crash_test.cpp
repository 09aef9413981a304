// An import killed (SIGKILL) at a random point: the comp file opens sound
// with exactly the batches committed before the kill, and importing the
// same export again adds the rest, each sale once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <sstream>
#include <string>

#include "market/comps/comp_import.h"
#include "market/comps/comp_loader.h"
#include "market/comps/comps_test_support.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/record_manager.h"

namespace zeb::comps {
namespace {

// Rows enough for two whole batches and part of a third.
constexpr int kRows = CompLoader::kBatchSize * 2 + CompLoader::kBatchSize / 2;

std::string Export() {
  std::ostringstream csv;
  csv << "Address,Sale Price,Sale Date,SqFt\n";
  for (int i = 0; i < kRows; ++i)
    csv << (1 + i % 9000) << " Street " << i / 9000 << "," << (100000 + i % 500) << ","
        << (1 + i % 12) << "/" << (1 + i % 28) << "/1997," << (900 + i % 2000) << "\n";
  return csv.str();
}

ImportSummary Import(CompFile& comp, const std::string& csv, const std::function<void(int64_t)>& progress) {
  std::istringstream in(csv);
  std::string error;
  return ImportCsv(comp, in, false, DefaultImportMapping(), [](int64_t, const std::string&) {}, progress,
                   error);
}

class ImportCrashTest : public testing::CompsTest {};

TEST_F(ImportCrashTest, KilledImportKeepsCommittedBatchesAndASecondOneAddsTheRest) {
  const std::string csv = Export();
  std::random_device device;
  const unsigned seed = device();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    CompFile comp;
    if (OpenCompFile(comp, 0, "ZEBCOMPS.DAT") != kOk) ::_exit(1);
    Import(comp, csv, [&](int64_t) {
      const char tick = 1;
      if (::write(pipe_fds[1], &tick, 1) != 1) ::_exit(2);
    });
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  // Progress comes every 2,000 rows: the kill falls somewhere in the first
  // two and a half batches.
  const int ticks = 1 + int(random() % (kRows / 2000 - 1));
  char tick;
  for (int seen = 0; seen < ticks && ::read(pipe_fds[0], &tick, 1) == 1; ++seen) {}
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(pipe_fds[0]);

  OpenComps();
  RecordFile* file = OpenFileOf(comp_.block());
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->IntegrityOk());
  const int64_t kept = file->RecordCount();
  EXPECT_EQ(kept % CompLoader::kBatchSize, 0) << kept;
  const ImportSummary again = Import(comp_, csv, nullptr);
  EXPECT_EQ(again.duplicates, kept);
  EXPECT_EQ(again.imported, kRows - kept);
  EXPECT_EQ(file->RecordCount(), kRows);
  EXPECT_TRUE(file->IntegrityOk());
}

}  // namespace
}  // namespace zeb::comps
