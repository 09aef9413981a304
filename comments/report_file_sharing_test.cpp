// Two stations on one report file: each section screen writes back only
// the short comment it changed, in the file as it then is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "comments/comments_test_support.h"
#include "comments/section_screen.h"
#include "comments/short_comment.h"
#include "market/report/report_fields.h"
#include "market/report/shared_file.h"

namespace zeb {
namespace {

constexpr size_t kLegal = 158, kNeighborhood = 1035;

class ReportFileSharingTest : public testing::CommentsTest {
 protected:
  void SetUp() override {
    CommentsTest::SetUp();
    WriteReport();
  }
  static void WriteReport() {
    std::vector<char> image(kReportSize, 0);
    Put(image, kLegal, "Lot 4 of the stored plat");
    Put(image, kNeighborhood, "Stored neighborhood comment");
    std::ofstream("REPORT01.RPT", std::ios::binary).write(image.data(), std::streamsize(image.size()));
  }
  static void Put(std::vector<char>& image, size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), image.begin() + ptrdiff_t(at));
  }
  // A station: the report file mapped for writing, bound to the session.
  void Station(SharedFile& file) {
    ASSERT_EQ(MapReportImage("REPORT01.RPT", 0, MapAccess::kReadWrite, file), MapStatus::kOk);
    session_.report = MutableReportOf(file);
    session_.report_file = &file;
  }
  // One section screen of `section` with the keys.
  void Edit(int section, std::string_view keys) {
    Keys(keys);
    session_.section = section;
    EditSection(session_);
  }
  // Runs `work` as another station (a process of its own) to its end.
  static void OtherStation(const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      work();
      ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // Station B writes the neighborhood comment in its section screen.
  void BWritesTheNeighborhoodComment() {
    OtherStation([this] {
      SharedFile b;
      Station(b);
      Edit(2, "{F9}{Ctrl-End}B's neighborhood{PgDn}");
    });
  }
  static std::string FileText(size_t at) {
    std::ifstream in("REPORT01.RPT", std::ios::binary);
    in.seekg(std::streamoff(at));
    std::string text;
    std::getline(in, text, '\0');
    return text;
  }
};

// B writes the neighborhood comment and leaves its screen; A, which read
// the report before, edits only the legal description: both are kept.
TEST_F(ReportFileSharingTest, ShortCommentsEditedOnTwoStationsAreBothKept) {
  SharedFile a;
  Station(a);
  BWritesTheNeighborhoodComment();
  EXPECT_EQ(FileText(kNeighborhood), "B's neighborhood");
  Edit(1, "{F9}{Ctrl-End}A's legal{PgDn}");
  EXPECT_EQ(FileText(kLegal), "A's legal");
  EXPECT_EQ(FileText(kNeighborhood), "B's neighborhood");
}

// A section screen shows the short comment as the file has it when the
// screen opens, also when another station wrote it after this one started.
TEST_F(ReportFileSharingTest, SectionScreenShowsWhatAnotherStationWroteSince) {
  SharedFile a;
  Station(a);
  BWritesTheNeighborhoodComment();
  Edit(2, "{Esc}");
  EXPECT_EQ(console().Text(0, 0, 16), "B's neighborhood");
  EXPECT_EQ(FileText(kNeighborhood), "B's neighborhood");
}

// Both stations change the neighborhood comment: the one that closes its
// screen last is asked, with the other's text shown, and its answer counts.
TEST_F(ReportFileSharingTest, SameShortCommentChangedOnTwoStationsAsksWhichToKeep) {
  for (const char* answer : {"Y", "N"}) {
    SCOPED_TRACE(answer);
    WriteReport();
    SharedFile a;
    Station(a);
    session_.section = 2;
    const std::string opened = OpenShortComment(session_);
    EXPECT_EQ(opened, "Stored neighborhood comment");
    BWritesTheNeighborhoodComment();
    Keys(answer);
    CloseShortComment(session_, opened, "A's neighborhood");
    EXPECT_TRUE(Asked("Keep your text instead of the other station's? (Y/N) Y"));
    EXPECT_EQ(console().ShotText(0, 2, 0, 16), "B's neighborhood");
    const std::string kept = *answer == 'Y' ? "A's neighborhood" : "B's neighborhood";
    EXPECT_EQ(FileText(kNeighborhood), kept);
    EXPECT_EQ(session_.report->TextAt(kNeighborhood), kept);  // the module's copy too
    EXPECT_EQ(FileText(kLegal), "Lot 4 of the stored plat");
  }
}

}  // namespace
}  // namespace zeb
