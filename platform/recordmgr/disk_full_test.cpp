#include <gtest/gtest.h>

#include "platform/recordmgr/mounted_disk_test_support.h"
#include "platform/recordmgr/record_manager.h"
#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

TEST(DiskFullTest, AFullDiskIsStatus18) {
  testing::MountedDisk disk(256 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
  const auto file = disk.dir() / "F.DAT";
  ASSERT_EQ(testing::CreateFile(file, testing::TextCommentSpec()), kOk);
  testing::Station station;
  ASSERT_EQ(station.Open(file), kOk);
  ASSERT_EQ(station.Insert(std::string(24, 'a') + "kept"), kOk);
  Status status = kOk;
  for (int n = 0; n < 10000 && status == kOk; ++n)
    status = station.Insert(std::to_string(n) + std::string(24, 'x') + std::string(2000, 'y'));
  EXPECT_EQ(status, kDiskFull);
  station.Close();
  disk.Fill();
  EXPECT_EQ(testing::CreateFile(disk.dir() / "G.DAT", testing::TextCommentSpec()), kDiskFull);

  // Read-only now, with the log the full disk left beside the file.
  ASSERT_TRUE(disk.MakeReadOnly());
  ASSERT_EQ(station.Open(file, kOpenReadOnly), kOk);
  EXPECT_EQ(station.Get(kGetLast, 0), kOk);  // after the digits of the others
  EXPECT_EQ(station.returned.substr(0, 28), std::string(24, 'a') + "kept");
  station.Close();
}

TEST(DiskFullTest, AReadOnlyDiskIsReadInReadOnlyMode) {
  testing::MountedDisk disk(256 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
  const auto file = disk.dir() / "F.DAT";
  ASSERT_EQ(testing::CreateFile(file, testing::TextCommentSpec()), kOk);
  testing::Station station;
  ASSERT_EQ(station.Open(file), kOk);
  ASSERT_EQ(station.Insert(std::string(24, 'a') + "kept"), kOk);
  station.Close();
  ASSERT_TRUE(disk.MakeReadOnly());
  ASSERT_EQ(station.Open(file, kOpenReadOnly), kOk);
  EXPECT_EQ(station.Get(kGetFirst, 0), kOk);
  EXPECT_EQ(station.returned.substr(0, 28), std::string(24, 'a') + "kept");
  EXPECT_NE(station.Insert(std::string(24, 'b')), kOk);
  station.Close();
}

}  // namespace
}  // namespace zeb
