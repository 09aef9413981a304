/*
 * Compares the complete printer bytes of both certification pages with expected strings. The merge
 * lines supply the date and names, and a temporary file stands in for ZEBCERT.DAT.
 */
#include "laser/certification_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "laser/page_fixture_test.h"

namespace zeb {
namespace {

constexpr std::string_view kCertStart =
    "\x1B&l6d1E\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s3b4T\x1B&a650H\x1B&a9210VMarch 1, 1988"
    "\x1B&a2300H\x1B&a9320VA. Appraiser";

TEST_F(PageTest, StandardCertificationAddsTheSupervisorOnlyForDID) {
  struct Case {
    std::string_view did, supervisor, names;
  };
  constexpr Case kCases[] = {
      {"DID", "S. Supervisor", ",  S. Supervisor"},
      {"did", "S. Supervisor", ""},
      {"DID NOT", "S. Supervisor", ""},
      {"DID", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.did);
    SetLine(126, "March 1, 1988");
    SetLine(128, "A. Appraiser");
    SetLine(129, std::string(c.supervisor));
    SetLine(130, std::string(c.did));
    // A new printer for each case, since the bytes are compared whole and would otherwise pile up.
    FakePrinter printer;
    PrintStandardCertification(printer, 1, Job());
    EXPECT_EQ(printer.bytes(), "<init>\x1B&f1304Y\x1B&f4X" + std::string(kCertStart) +
                                   std::string(c.names) + "\f<wait>\x1B&f5X<reset>");
  }
}

TEST_F(PageTest, AlternateCertificationPrintsZebcertLines) {
  SetLine(126, "March 1, 1988");
  SetLine(128, "A. Appraiser");
  const auto path = std::filesystem::temp_directory_path() / ("zebcert" + std::to_string(getpid()));
  // Binary mode keeps "\r\n" as written. The unnamed stream closes at the end of the statement, so
  // the file is complete before it is printed.
  std::ofstream(path, std::ios::binary) << "I certify\r\n" << std::string(300, 'c') << "\r\nend";
  AddendumJob& job = Job();
  job.files.certification = path.string();
  PrintAlternateCertification(printer_, 1, job);
  std::filesystem::remove(path);
  // The 300 letters split into 249 and 51, the second piece carrying the line end. Four pieces
  // thus start at 7775, 7883, 7991 and 8099, and "end" is sent though no newline follows it.
  EXPECT_EQ(printer_.bytes(),
            "<init>\x1B&l6d1E\x1B&f1304Y\x1B&f4X\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s0b4T"
            "\x1B&a352H\x1B&a7775VI certify\r\n\x1B&a352H\x1B&a7883V" +
                std::string(249, 'c') + "\x1B&a352H\x1B&a7991V" + std::string(51, 'c') +
                "\r\n\x1B&a352H\x1B&a8099Vend" + std::string(kCertStart) +
                "\f<wait>\x1B&f5X<reset>");
}

TEST_F(PageTest, AlternateCertificationWithoutTheFileOnlySwitchesTheOverlayOff) {
  AddendumJob& job = Job();
  job.files.certification = "/nonexistent/ZEBCERT.DAT";
  PrintAlternateCertification(printer_, 2, job);
  // One overlay-off string for each of the two copies, no form feed, and a single pair of
  // initialization and reset codes around both.
  EXPECT_EQ(printer_.bytes(), "<init>\x1B&f5X\x1B&f5X<reset>");
}

}  // namespace
}  // namespace zeb
