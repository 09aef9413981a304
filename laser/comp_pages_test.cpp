/*
 * Checks the comparable photo page and the comparable sheet. The photo page takes its fields from
 * the merge table, in blocks located by CompBlockStart; the sheet takes them from offsets in the
 * report image, or from a template file when the job names one. Most tests look for pieces of the
 * output, so they pin positions and formatting but not the order of the pieces. The tests of
 * skipped pages and of repeated copies compare the bytes whole.
 */
#include "laser/comp_photo_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "laser/comp_sheet_page.h"
#include "laser/page_fixture_test.h"

namespace zeb {
namespace {

TEST_F(PageTest, CompBlocksStartWhereTheirLinesAre) {
  const int kStarts[] = {59, 80, 101, 135, 156, 177};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(CompBlockStart(n), kStarts[n - 1]);
}

TEST_F(PageTest, CompPhotoPageFields) {
  const int start = CompBlockStart(2);
  SetLine(start, "4 Oak Lane");
  SetLine(start + 1, "Springfield");
  SetLine(start + 3, "150,000");
  SetLine(start + 4, "75.00");
  SetLine(start + 11, "03/88");
  SetLine(start + 13, "12");
  SetLine(start + 14, "7");
  SetLine(start + 15, "3");
  SetLine(start + 16, "2");
  SetLine(start + 17, "2,000");
  SetLine(start + 20, "148,500");
  PrintCompPhotoPage(printer_, 1, Job(), 1);
  const std::string& page = printer_.bytes();
  // Comparable 2 (k = 1) is 2806 decipoints below the first.
  const std::string_view kExpected[] = {
      "<init>\x1B&f1302Y\x1B&f4X\x1B&a-71H\x1B&a0V\x1B&l6D\x1B&l1E",
      "\x1B&a4181H\x1B&a1569VCOMPARABLE  #1\x1B&a4181H\x1B&a4375VCOMPARABLE  #2"
      "\x1B&a4181H\x1B&a7181VCOMPARABLE  #3\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s0b125T"
      "\x1B&a4181H\x1B&a2179VPrice\x1B&a4181H\x1B&a2301VPrice/SF",
      "\x1B&l0O\x1B(0U\x1B(s1p6.9600v0s3b12T\x1B&a4181H\x1B&a3033VValue Indication",
      "\x1B&a4181H\x1B&a4619V4 Oak Lane\x1B&a4181H\x1B&a4741VSpringfield"
      "\x1B&a4181H\x1B&a4985V            $150,000\x1B&a4181H\x1B&a5107V               75.00"
      "\x1B&a4181H\x1B&a5229V               03/88\x1B&a4181H\x1B&a5351V                  12"
      "\x1B&a4181H\x1B&a5473V               7-3-2\x1B&a4181H\x1B&a5595V               2,000"
      "\x1B&a4181H\x1B&a5839V            $148,500",
  };
  for (std::string_view piece : kExpected) {
    SCOPED_TRACE(piece);
    EXPECT_NE(page.find(piece), std::string::npos);
  }
  EXPECT_TRUE(page.ends_with("\f<wait>\x1B&f5X<reset>"));
}

TEST_F(PageTest, PhotoLayoutSpacesTheCompsWider) {
  PrintCompPhotoPage(printer_, 1, Job(true), 1);
  const std::string& page = printer_.bytes();
  // The first heading stays at 1569, but the next two follow at distances of 3050 and 2928 instead
  // of 2806 twice, and the column moves from 4181 to 4491.
  EXPECT_NE(page.find("\x1B&a4491H\x1B&a1569VCOMPARABLE  #1\x1B&a4491H\x1B&a4619VCOMPARABLE  #2"
                      "\x1B&a4491H\x1B&a7547VCOMPARABLE  #3"),
            std::string::npos);
  EXPECT_EQ(page.find("File No."), std::string::npos);
}

TEST_F(PageTest, CompsFourToSixSkippedWhenTheirFirstLinesAreEmpty) {
  PrintCompPhotoPage(printer_, 2, Job(), 4);
  // A skipped page sends nothing, not even the initialization and reset codes.
  EXPECT_EQ(printer_.bytes(), "");

  // One filled first line among the three blocks is enough to print the page.
  SetLine(CompBlockStart(6), "9 Pine Road");
  PrintCompPhotoPage(printer_, 1, Job(), 4);
  EXPECT_NE(printer_.bytes().find("COMPARABLE  #6"), std::string::npos);
  EXPECT_NE(printer_.bytes().find("V9 Pine Road"), std::string::npos);
}

TEST_F(PageTest, CompSheetHalvesFromTheReportImage) {
  SetReport(10, "F123");
  SetReport(93, "12 Elm Street");
  SetReport(5534, "150000");
  SetReport(5589 + 13 * 2, "Suburban");
  // The first line ends after 60 characters, because the next word would make it 71. The lower
  // half of the sheet repeats the upper 30 rows further down: Address moves from row 1 to 31, the
  // comment from 14 to 44.
  SetReport(3278, "A comment long enough to be broken into two lines of at most sixty-four "
                  "characters each");
  PrintCompSheetPage(printer_, 1, Job());
  const std::string& sheet = printer_.bytes();
  const std::string kExpected[] = {
      "<init>\x1B&f99Y\x1B&f4X\x1B&l6D\x1B&l1E\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s0b125T"
      "\x1B&a2C\x1B&a1RAddress\x1B&a141C\x1B&a1RCity",
      "\x1B&a194C\x1B&a26RAppraisal #\x1B(9210X\x1B&a11C\x1B&a1R12 Elm Street" +
          std::string(23, ' '),
      "\x1B&a11C\x1B&a3R 150,000",
      "\x1B&a43C\x1B&a5RFirst Bank" + std::string(36, ' '),
      "\x1B&a11C\x1B&a8RSuburban   ",
      "\x1B&a76C\x1B&a26RF123     ",
      "\x1B&a26C\x1B&a14RA comment long enough to be broken into two lines of at most"
      "\x1B&a26C\x1B&a15Rsixty-four characters each\x1B&a26C\x1B&a16R",
      "\x1B&a2C\x1B&a31RAddress",
      "\x1B&a26C\x1B&a44RA comment long enough",
      "\x1B&a26C\x1B&a44R\f<wait>\x1B&f5X<reset>",
  };
  for (const std::string& piece : kExpected) {
    SCOPED_TRACE(piece);
    EXPECT_NE(sheet.find(piece), std::string::npos);
  }
}

TEST_F(PageTest, CompSheetResetsAfterEveryCopy) {
  const auto path = std::filesystem::temp_directory_path() / ("zebcomp" + std::to_string(getpid()));
  std::ofstream(path) << "TEXT @DATA(10)\n";
  SetReport(10, "F123");
  AddendumJob& job = Job();
  job.files.comp_template = path.string();
  PrintCompSheetPage(printer_, 2, job);
  std::filesystem::remove(path);
  // Each copy has its own initialization and reset, unlike the certification pages, where one pair
  // encloses all copies. The vertical position carries over, so the second copy starts at 50
  // instead of 0.
  EXPECT_EQ(printer_.bytes(),
            "<init>\x1B*p0x0YF123\f<wait>\x1B&f5X<reset>"
            "<init>\x1B*p0x50YF123\f<wait>\x1B&f5X<reset>");

  FakePrinter none;
  PrintCompSheetPage(none, 0, job);
  // Zero copies still send one pair of codes.
  EXPECT_EQ(none.bytes(), "<init><reset>");
}

TEST_F(PageTest, CompSheetWithoutReportImagePrintsBlankFields) {
  AddendumJob& job = Job();
  job.report = {};
  PrintCompSheetPage(printer_, 1, job);
  // With an empty report the address keeps its full width of 36 characters, all spaces.
  EXPECT_NE(printer_.bytes().find("\x1B&a11C\x1B&a1R" + std::string(36, ' ')), std::string::npos);
}

}  // namespace
}  // namespace zeb
