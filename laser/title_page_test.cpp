/*
 * Compares the bytes printed for the title and letter pages with the expected PCL. The TitleTest
 * fixture fills the merge lines that both pages take their texts from, a test then adjusts the job
 * where it needs to, and printer_.bytes() holds what was sent. Title pages are compared whole, so
 * a changed order of escape sequences fails a test, while the letter is searched for pieces.
 */
#include "laser/title_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "laser/letter_page.h"
#include "laser/page_fixture_test.h"
#include "kit/screen/memory.h"

namespace zeb {
namespace {

constexpr std::string_view kTitleStart =
    "<init>\x1B&f1300Y\x1B&f4X\x1B&a-71H\x1B&a0V\x1B&l6D\x1B&l1E"
    "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T"
    "\x1B&a2450H\x1B&a1440VAPPRAISAL OF\x1B&a2450H\x1B&a1680VTHE PROPERTY LOCATED AT"
    "\x1B&a2450H\x1B&a1920V12 ELM STREET\x1B&a2450H\x1B&a2160VSPRINGFIELD, MO  65801"
    "\x1B&l0O\x1B(0U\x1B(s1p9.8400v0s3b4T"
    "\x1B&a2450H\x1B&a3480Vas of\x1B&a2450H\x1B&a3720VMARCH 1, 1988"
    "\x1B&a2450H\x1B&a5400Vfor\x1B&a2450H\x1B&a5640VFIRST BANK"
    "\x1B&a2450H\x1B&a5880V1 Main St.\x1B&a2450H\x1B&a6000VSuite 2\x1B&a2450H\x1B&a6120VSpringfield";

class TitleTest : public PageTest {
 protected:
  TitleTest() {
    SetLine(24, "First Bank");
    SetLine(25, "1 Main St.");
    SetLine(26, "Suite 2");
    SetLine(27, "Springfield");
    SetLine(126, "March 1, 1988");
    SetLine(127, "150,000");
    SetLine(128, "Appraiser Lic. 42");
    SetLine(131, "Al Appraiser");
    SetLine(132, "Appraisal Co.");
    SetLine(133, "Springfield, MO");
  }
  // Tests that write no template are fine here: remove returns false for a path that does not
  // exist.
  ~TitleTest() override { std::filesystem::remove(template_); }

  // The process number in the name keeps test processes running at the same time from sharing one
  // template file.
  std::filesystem::path template_ =
      std::filesystem::temp_directory_path() / ("zebtitle" + std::to_string(getpid()));
};

TEST_F(TitleTest, BuiltInTitlePage) {
  PrintTitlePage(printer_, 1, Job());
  EXPECT_EQ(printer_.bytes(),
            std::string(kTitleStart) +
                "\x1B&a2450H\x1B&a7680Vby\x1B&a2450H\x1B&a7920VAL APPRAISER"
                "\x1B&a2450H\x1B&a8160VAppraisal Co.\x1B&a2450H\x1B&a8280VSpringfield, MO"
                "\f<wait>\x1B&f5X<reset>");
}

TEST_F(TitleTest, CustomFormReplacesTheByBlock) {
  AddendumJob& job = Job();
  job.files.custom_form = true;
  PrintTitlePage(printer_, 1, job);
  EXPECT_EQ(printer_.bytes(),
            std::string(kTitleStart) + "\x1B&f8000Y\x1B&f3X\f<wait>\x1B&f5X<reset>");
}

TEST_F(TitleTest, TemplateReplacesThePage) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the page reads it. "CURS 1, 1" is expected to give dot position 300 by 300.
  std::ofstream(template_) << "FONT HVB12\nCURS 1, 1\nTEXT @TOUPPER(24)\n";
  AddendumJob& job = Job();
  job.files.title_template = template_.string();
  // Two copies show that the page and its form feed repeat, while <init> and <reset> frame the
  // whole run once.
  PrintTitlePage(printer_, 2, job);
  const std::string page = "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T\x1B*p300x300YFIRST BANK";
  EXPECT_EQ(printer_.bytes(),
            "<init>" + page + "\f<wait>\x1B&f5X" + page + "\f<wait>\x1B&f5X<reset>");
}

TEST_F(TitleTest, LetterTexts) {
  PrintLetterPage(printer_, 1, Job());
  const std::string& letter = printer_.bytes();
  const std::string_view kExpected[] = {
      "<init>\x1B&f5X\x1B&l0O\x1B(8U\x1B(s0p10h12v0s0b3T\x1B&a500H\x1B&a1640VFebruary 3, 1988    "
      "\x1B&a500H\x1B&a2120VFirst Bank\x1B&a500H\x1B&a2240V1 Main St.",
      "\x1B&a500H\x1B&a2840VRE:\x1B&a920H\x1B&a2840VAppraisal of 12 Elm Street"
      "\x1B&a920H\x1B&a2960VJohn Doe\x1B&a920H\x1B&a3080VSpringfield, MO   65801"
      "\x1B&a500H\x1B&a3440VIn accordance with your  request,  I have personally inspected and"
      "\x1B&a500H\x1B&a3560Vprepared an appraisal  report  of  the  real  property  located at",
      "market value, as of\x1B&a500H\x1B&a5360VMarch 1, 1988, is:",
      "                      $ 150,000                       ",
      "\x1B&a500H\x1B&a", "VRespectfully submitted,",
      "VAL APPRAISER\x1B&a500H",
      "V______________________________\x1B&a500H",
      "VAppraiser Lic. 42\f<wait>\x1B&f5X<reset>",
  };
  // Each search starts at the beginning of the output, so the pieces are proved present but not in
  // order.
  for (std::string_view piece : kExpected) {
    SCOPED_TRACE(piece);
    EXPECT_NE(letter.find(piece), std::string::npos);
  }
}

TEST_F(TitleTest, LetterIsSkippedWithoutItsWorkBuffer) {
  AddendumJob& job = Job();
  // Set after Job() so that the failure falls in PrintLetterPage. The empty output then shows that
  // not even <init> was sent.
  FailAllocations(1);
  PrintLetterPage(printer_, 1, job);
  ResetAllocationFailures();
  EXPECT_EQ(printer_.bytes(), "");
}

}  // namespace
}  // namespace zeb
