/*
 * Builds small directories under the test's temporary directory and checks what ListReports makes
 * of them: the order, the headings read from the image, and the reason given for an entry that is
 * no report. WriteReport supplies the valid files, while directories, a FIFO and short files
 * supply the others. The last test covers how PhraseTablePath finds or forms the name of the
 * phrase table.
 */
#include "parent/report_catalog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "market/report/report_fields.h"
#include "parent/parent_fields.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// Writes exactly kReportSize bytes, the least that ListReports accepts as readable. The address is
// the same for each report.
void WriteReport(const fs::path& path, std::string_view file_number, std::string_view borrower) {
  ReportBuffer buffer;
  buffer.View().SetText(report::kFileNumber, file_number);
  buffer.View().SetText(parent::kBorrower, borrower);
  buffer.View().SetText(report::kSubjectAddress, "12 Elm St");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(buffer.Bytes().data()), kReportSize);
}

TEST(ReportCatalogTest, ListsReportFilesSortedWithTheirHeadings) {
  const fs::path dir = fs::path(::testing::TempDir()) / "catalog";
  // Files left by an earlier run would change the number of entries, so the directory starts
  // empty.
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteReport(dir / "b.rpt", "2024-17", "Ann Lee");
  WriteReport(dir / "A.RPT", "2024-03", "Bo Park");
  std::ofstream(dir / "SHORT.RPT") << "too short";
  std::ofstream(dir / "ZEBINIT.DAT") << "not listed";

  std::string error;
  const std::vector<ReportEntry> reports = ListReports(dir.string(), error);
  // ZEBINIT.DAT is filtered out. The byte order of the rest is A.RPT, SHORT.RPT, b.rpt, which is
  // why the short file sits in the middle.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(fs::path(reports[0].path).filename(), "A.RPT");
  EXPECT_EQ(reports[0].file_number, "2024-03");
  EXPECT_EQ(reports[0].borrower, "Bo Park");
  EXPECT_EQ(reports[0].address, "12 Elm St");
  EXPECT_FALSE(reports[1].readable);  // SHORT.RPT
  EXPECT_EQ(reports[2].borrower, "Ann Lee");
  EXPECT_TRUE(error.empty());
}

TEST(ReportCatalogTest, WhatIsNoReportIsListedWithTheReason) {
  const fs::path dir = fs::path(::testing::TempDir()) / "catalog_odd";
  fs::remove_all(dir);
  fs::create_directories(dir / "DIR.RPT");
  ASSERT_EQ(::mkfifo((dir / "FIFO.RPT").c_str(), 0600), 0);  // would hang a reader
  std::ofstream(dir / "SHORT.RPT") << "too short";
  std::string error;
  const std::vector<ReportEntry> reports = ListReports(dir.string(), error);
  ASSERT_EQ(reports.size(), 3u);
  // Follows the sorted names: DIR.RPT, FIFO.RPT, SHORT.RPT.
  const char* kProblems[] = {"not a file", "not a file", "not a report image"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(reports[i].path);
    EXPECT_FALSE(reports[i].readable);
    EXPECT_EQ(reports[i].problem, kProblems[i]);
  }
}

TEST(ReportCatalogTest, UnreadableDirectorySaysWhy) {
  std::string error;
  EXPECT_TRUE(ListReports("/nonexistent/zeb", error).empty());
  // The system's own error text follows this prefix and is not compared.
  EXPECT_NE(error.find("cannot read the data directory /nonexistent/zeb"), std::string::npos);
}

}  // namespace
}  // namespace zeb

namespace zeb {
namespace {

TEST(ReportCatalogTest, PhraseTableStandsBesideItsReport) {
  const fs::path dir = fs::path(::testing::TempDir()) / "phrases";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "report01.phr") << "x";
  // The table on disk has a lower-case name, and the path comes back in that spelling. The next
  // two cases have no such file, so they get the name as it was formed.
  EXPECT_EQ(PhraseTablePath((dir / "REPORT01.RPT").string()), (dir / "report01.phr").string());
  EXPECT_EQ(PhraseTablePath("NEW.RPT"), "NEW.PHR");
  EXPECT_EQ(PhraseTablePath("dir.x/NOEXT"), "dir.x/NOEXT.PHR");
}

}  // namespace
}  // namespace zeb
