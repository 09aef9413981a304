/*
 * Writes the sample comments to a store in a scratch directory and reads them back by key,
 * covering a new store, an existing one and a repeated file number.
 */
#include "parent/sample_extended_comments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/btrieve_file.h"
#include "market/report/store_record.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

class SampleExtendedCommentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    UseConsole(console_);
    old_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "zebxsample-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the directory's name is known only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Leaves the scratch directory before deleting it.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  // The comments stored for `file_number`; all empty when there are none.
  static ExtendedCommentTexts Stored(std::string_view file_number) {
    BtrieveFile file;
    // The name is relative to the scratch directory set in SetUp.
    if (file.Open("ADDM.DAT") != kOk) return {};
    std::vector<uint8_t> record(kExtendedCommentsBufferSize);
    uint16_t length = 0;
    if (ReadStoreRecord(file, MakeStoreKey(file_number, kExtendedCommentsRecordType), record,
                        length) != kOk)
      return {};
    return SplitExtendedComments(ExtendedCommentsText(record, length));
  }

  HeadlessConsole console_;
  fs::path dir_, old_;
};

TEST_F(SampleExtendedCommentsTest, StoredAsTheModuleReadsThemAlsoOnASecondRun) {
  ASSERT_EQ(WriteSampleExtendedComments("ADDM.DAT", "other    "), kOk);
  ASSERT_EQ(WriteSampleExtendedComments("ADDM.DAT", "98-0412  "), kOk);
  EXPECT_EQ(Stored("98-0412  "), SampleExtendedComments());
  EXPECT_EQ(Stored("other    "), SampleExtendedComments());  // kept
  // Stored returns empty comments on failure, so the comparisons above prove something only if the
  // sample is not empty.
  EXPECT_FALSE(SampleExtendedComments()[1].empty());
  // This key exists already, so the store is made again; only this record is checked afterwards.
  ASSERT_EQ(WriteSampleExtendedComments("ADDM.DAT", "98-0412  "), kOk);
  EXPECT_EQ(Stored("98-0412  "), SampleExtendedComments());
}

}  // namespace
}  // namespace zeb
