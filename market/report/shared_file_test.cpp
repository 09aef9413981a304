/*
 * Runs SharedFile and its report helpers against real files in a temporary directory made for each
 * test. A test writes a file, maps it, changes the copy or the file behind it, and then compares
 * the file's bytes with what the write-back should have left. The test itself plays the other
 * station by truncating or writing the file while it is mapped. Cases that depend on permissions
 * or on a mounted disk are left out where the user or the machine cannot provide them.
 */
#include "market/report/shared_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "market/report/report_fields.h"
#include "platform/recordmgr/mounted_disk_test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

class SharedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test programs that run at the same time out of each other's
    // directories.
    dir_ = fs::temp_directory_path() /
           ("shared_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

TEST_F(SharedFileTest, ModuleWritesAreInTheFileAfterUnmapping) {
  // The report sits behind 5000 bytes of the parent's, not on a page start.
  const std::string path = Write("REPORT01.RPT", std::string(5000 + kReportSize + 10, '\0'));
  {
    // No Sync is called in this block: the destructor at its end has to do the write-back.
    SharedFile file;
    ASSERT_EQ(MapReportImage(path, 5000, MapAccess::kReadWrite, file), MapStatus::kOk);
    MutableReportOf(file)->SetText(report::kLegalDescription, "Lot 42, Maple Ridge Sec. 3");
  }
  const std::string after = Read(path);
  ASSERT_EQ(after.size(), 5000 + kReportSize + 10);
  // The field starts at byte 158 of the report. The text has 26 characters, and the 27th byte
  // compared is its NUL.
  EXPECT_EQ(after.substr(5000 + 158, 27), std::string("Lot 42, Maple Ridge Sec. 3\0", 27));
  EXPECT_EQ(after.substr(5000 + 157, 1), std::string(1, '\0'));

  SharedFile again;
  ASSERT_EQ(MapReportImage(path, 5000, MapAccess::kReadOnly, again), MapStatus::kOk);
  EXPECT_EQ(ReportOf(again)->Text(report::kLegalDescription), "Lot 42, Maple Ridge Sec. 3");
  EXPECT_FALSE(MutableReportOf(again).has_value());  // read-only, as the laser module maps it
}

TEST_F(SharedFileTest, ShortOrMissingFilesGiveAStatus) {
  struct Case { const char* name; std::string bytes; uint64_t offset; MapStatus status; };
  // The offset cases sit right at the limits: 101 is one past a file of 100 bytes, and 8743 bytes
  // less an offset of 2 leave 8741, one short of a report.
  const Case kCases[] = {
      {"short", std::string(kReportSize - 1, 'x'), 0, MapStatus::kTooShort},
      {"empty", "", 0, MapStatus::kTooShort},
      {"offset past the end", std::string(100, 'x'), 101, MapStatus::kBadOffset},
      {"short behind the offset", std::string(kReportSize + 1, 'x'), 2, MapStatus::kTooShort},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SharedFile file;
    EXPECT_EQ(MapReportImage(Write("R.RPT", c.bytes), c.offset, MapAccess::kReadWrite, file),
              c.status);
    EXPECT_FALSE(file.mapped());
    EXPECT_FALSE(ReportOf(file).has_value());
  }
  SharedFile file;
  EXPECT_EQ(MapReportImage((dir_ / "NONE.RPT").string(), 0, MapAccess::kReadOnly, file),
            MapStatus::kNotFound);
  // A directory does open for reading, so here the refusal comes from the file type check after
  // the open.
  EXPECT_EQ(MapReportImage(dir_.string(), 0, MapAccess::kReadOnly, file), MapStatus::kNotAFile);
  EXPECT_EQ(MapStatusMessage(MapStatus::kTooShort, "R.RPT"),
            "R.RPT: file too short for the data it should hold");
}

TEST_F(SharedFileTest, AFileThatShrinksUnderTheModuleNeverCrashesIt) {
  const std::string path = Write("REPORT01.RPT", std::string(kReportSize, 'r'));
  SharedFile reading, writing;
  ASSERT_EQ(MapReportImage(path, 0, MapAccess::kReadOnly, reading), MapStatus::kOk);
  ASSERT_EQ(MapReportImage(path, 0, MapAccess::kReadWrite, writing), MapStatus::kOk);
  // Cut after both mappings were made, so they hold 8742 bytes each while the file has 100.
  ASSERT_EQ(::truncate(path.c_str(), 100), 0);
  size_t rs = 0;
  for (uint8_t byte : reading.Bytes()) rs += byte == 'r';
  EXPECT_EQ(rs, kReportSize);  // the module's copy is whole
  std::span<uint8_t> bytes = writing.MutableBytes();
  std::fill(bytes.begin(), bytes.end(), uint8_t('w'));
  // The whole copy is one changed run, of which the first 100 bytes fit and are written; the
  // missing rest makes the result false.
  EXPECT_FALSE(writing.Sync());
  // Syncs once more. The pending run now starts at byte 100, which is the file's end, so nothing
  // is written and the file keeps its size.
  writing.Unmap();
  // What fits is written back; the file does not grow.
  EXPECT_EQ(Read(path), std::string(100, 'w'));
}

TEST_F(SharedFileTest, OnlyRegularFilesAreRead) {
  const std::string fifo = (dir_ / "FIFO.RPT").string();
  // The FIFO has no writer, so a blocking open for reading would hang the test here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  SharedFile file;
  EXPECT_EQ(MapReportImage(fifo, 0, MapAccess::kReadOnly, file), MapStatus::kNotAFile);
  EXPECT_EQ(MapStatusMessage(MapStatus::kNotAFile, "FIFO.RPT"), "FIFO.RPT: not a file");
  if (::geteuid() == 0) return;  // root reads any file
  const std::string locked = Write("LOCKED.RPT", std::string(kReportSize, 'x'));
  ::chmod(locked.c_str(), 0);
  EXPECT_EQ(MapReportImage(locked, 0, MapAccess::kReadOnly, file), MapStatus::kNoPermission);
}

// A report that can be read but not written says which right it lacks, so
// that the module can go on reading it.
TEST_F(SharedFileTest, AReportThatCanOnlyBeReadSaysSo) {
  EXPECT_EQ(MapStatusMessage(MapStatus::kNoWritePermission, "R.RPT"), "R.RPT: no permission to write it");
  EXPECT_TRUE(ReadableOnly(MapStatus::kReadOnlyDisk));
  EXPECT_FALSE(ReadableOnly(MapStatus::kNoPermission));
  SharedFile file;
  // Root may write despite mode 0444, so the expected refusal would not come.
  if (::geteuid() != 0) {
    const std::string kept = Write("KEPT.RPT", std::string(kReportSize, 'k'));
    ::chmod(kept.c_str(), 0444);
    EXPECT_EQ(MapReportImage(kept, 0, MapAccess::kReadWrite, file), MapStatus::kNoWritePermission);
  }
  zeb::testing::MountedDisk disk(64 * 1024);
  if (!disk.Mounted()) return;
  std::ofstream(disk.dir() / "R.RPT", std::ios::binary) << std::string(kReportSize, 'r');
  ASSERT_TRUE(disk.MakeReadOnly());
  const std::string path = (disk.dir() / "R.RPT").string();
  // A read-only file system refuses root as well, so this case needs no check of the user.
  EXPECT_EQ(MapReportImage(path, 0, MapAccess::kReadWrite, file), MapStatus::kReadOnlyDisk);
  EXPECT_FALSE(file.mapped());
  // The same object can be mapped again after a failure; this is the step down to reading that
  // ReadableOnly tells a module it may take.
  EXPECT_EQ(MapReportImage(path, 0, MapAccess::kReadOnly, file), MapStatus::kOk);
}

// Another station writes into the same file meanwhile (here: the test
// through the file itself): a sync writes only the bytes this copy
// changed, a checked write refuses bytes that are no longer as read, and a
// reload takes the file's bytes.
TEST_F(SharedFileTest, WritesLeaveWhatAnotherStationWroteMeanwhile) {
  const std::string path = Write("R.RPT", std::string(40, '.'));
  SharedFile file;
  ASSERT_EQ(file.Map(path, 0, 40, MapAccess::kReadWrite), MapStatus::kOk);
  {
    // Opened for both reading and writing, so the file is not truncated. The block closes the
    // stream, which puts the bytes into the file before the Sync.
    std::fstream other(path, std::ios::in | std::ios::out | std::ios::binary);
    other.seekp(20);
    other << "other";
  }
  // Only byte 2 now differs from the baseline. Bytes 20 to 24 are outdated in the copy, but they
  // equal the baseline and so are not written over "other".
  file.MutableBytes()[2] = 'a';
  EXPECT_TRUE(file.Sync());
  EXPECT_EQ(Read(path), ".." "a" + std::string(17, '.') + "other" + std::string(15, '.'));

  const std::string as_read(5, '.');
  const auto bytes = [](std::string_view s) {
    return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  // The file holds "other" at 20, not the five dots read at mapping time, so nothing is written.
  EXPECT_EQ(file.WriteIfUnchanged(20, bytes(as_read), bytes("mine")), SharedFile::WriteBack::kChanged);
  // Five bytes are compared but four written, so byte 34 keeps its dot.
  EXPECT_EQ(file.WriteIfUnchanged(30, bytes(as_read), bytes("mine")), SharedFile::WriteBack::kWritten);
  EXPECT_EQ(Read(path).substr(20), "other" + std::string(5, '.') + "mine" + std::string(6, '.'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file.Bytes()[30]), 4), "mine");
  // A refused write does not refresh the copy; that takes the Reload below.
  EXPECT_EQ(file.Bytes()[20], '.');
  ASSERT_TRUE(file.Reload(20, 5));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file.Bytes()[20]), 5), "other");
  file.Unmap();
  EXPECT_EQ(Read(path).substr(20, 5), "other");  // the reload is not a change of the copy
}

TEST(ParseFileOffsetTest, DigitsOnly) {
  // Starts at a value other than 0, so that parsing "0" shows it was stored.
  uint64_t offset = 7;
  EXPECT_TRUE(ParseFileOffset("0", offset));
  EXPECT_EQ(offset, 0u);
  EXPECT_TRUE(ParseFileOffset("17484", offset));
  EXPECT_EQ(offset, 17484u);
  // The last text has 19 digits. Its number would fit into 64 bits, but the length limit refuses
  // it.
  for (const char* bad : {"", "-1", "12a", " 12", "1234567890123456789"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseFileOffset(bad, offset));
  }
  EXPECT_EQ(offset, 17484u);
}

}  // namespace
}  // namespace zeb
