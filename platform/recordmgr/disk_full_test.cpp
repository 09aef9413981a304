#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/recordmgr/mounted_disk_test_support.h"
#include "platform/recordmgr/record_manager.h"
#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

// Letters sort after digits in ASCII, so this record stays last among the numbered ones and
// kGetLast finds it.
const std::string kKept = std::string(24, 'a') + "kept";

class DiskFullTest : public ::testing::Test {
 protected:
  // F.DAT on the small disk, open on `station`, holding kKept.
  void SetUp() override {
    if (!disk_.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
    file_ = disk_.dir() / "F.DAT";
    ASSERT_EQ(testing::CreateFile(file_, testing::TextCommentSpec()), kOk);
    ASSERT_EQ(station_.Open(file_), kOk);
    ASSERT_EQ(station_.Insert(kKept), kOk);
  }
  void ExpectReadOnlyOpenReads() {
    ASSERT_TRUE(disk_.MakeReadOnly());
    ASSERT_EQ(station_.Open(file_, kOpenReadOnly), kOk);
    EXPECT_EQ(station_.Get(kGetLast, 0), kOk);  // after the digits of any others
    EXPECT_EQ(station_.returned.substr(0, kKept.size()), kKept);
    // The failing status is left open; what counts is that a read-only open never accepts an
    // insert.
    EXPECT_NE(station_.Insert(std::string(24, 'b')), kOk);
    station_.Close();
  }

  // Members are destroyed in reverse order, so the station goes before the disk its file lies on.
  testing::MountedDisk disk_{256 * 1024};
  std::filesystem::path file_;
  testing::Station station_;
};

TEST_F(DiskFullTest, AFullDiskIsStatus18) {
  Status status = kOk;
  // Up to 10000 records of over 2000 bytes come to some 20 MB, far beyond the small disk, so the
  // loop ends at the first failure and not at its limit.
  for (int n = 0; n < 10000 && status == kOk; ++n)
    status = station_.Insert(std::to_string(n) + std::string(24, 'x') + std::string(2000, 'y'));
  EXPECT_EQ(status, kDiskFull);
  station_.Close();
  // The failed insert may leave room for something smaller, so the rest is filled before a new
  // file is tried.
  disk_.Fill();
  EXPECT_EQ(testing::CreateFile(disk_.dir() / "G.DAT", testing::TextCommentSpec()), kDiskFull);
  // Read-only now, with the log the full disk left beside the file.
  ExpectReadOnlyOpenReads();
}

TEST_F(DiskFullTest, AReadOnlyDiskIsReadInReadOnlyMode) {
  // The helper opens the file again on the same station, so the normal open from SetUp is ended
  // first.
  station_.Close();
  ExpectReadOnlyOpenReads();
}

// An intact file is never called damaged (2) for want of room or of the
// right to write: a full disk is 18 at the Open, in either mode; a
// read-only disk is 46 in the normal mode, and the read-only mode reads.
TEST_F(DiskFullTest, OpeningAnIntactFileSaysWhyItCannotBeWritten) {
  station_.Close();
  disk_.Fill();
  EXPECT_EQ(station_.Open(file_), kDiskFull);
  EXPECT_EQ(station_.Open(file_, kOpenReadOnly), kDiskFull);
  for (const char* side : {"filler", "F.DAT-wal", "F.DAT-shm"})
    std::filesystem::remove(disk_.dir() / side);
  ASSERT_TRUE(disk_.MakeReadOnly());
  EXPECT_EQ(station_.Open(file_), kAccessDenied);
  ASSERT_EQ(station_.Open(file_, kOpenReadOnly), kOk);
  EXPECT_EQ(station_.Get(kGetFirst, 0), kOk);
  EXPECT_EQ(station_.returned.substr(0, kKept.size()), kKept);
}

}  // namespace
}  // namespace zeb
