/*
 * Fills two report images with different byte patterns, one for the report and one for the market
 * data, and compares the lines from MergeLines with fields read straight from the images. Where a
 * known text matters, as for prices, dates and line breaks, a test overwrites single fields first.
 * Expected line numbers are written out here, so a line that moves in the table fails a test
 * instead of taking the expectation along. One test goes through WriteMergeFile and reads the file
 * back.
 */
#include "parent/merge_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"
#include "parent/parent_fields.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// A report whose every byte up to each field's width is a distinct letter
// pattern, so a line taken from the wrong field shows.
class MergeLinesTest : public ::testing::Test {
 protected:
  // Upper case marks the report and lower case the market data, so a line also shows which image
  // it came from. The letters repeat every 26 bytes; the zeros at every seventh byte stretch the
  // report's pattern to 182 bytes, and those at every fifth stretch the market's to 130.
  void SetUp() override {
    for (size_t i = 0; i < kReportSize; ++i) report_.Bytes()[i] = uint8_t('A' + i % 26);
    for (size_t i = 0; i < kReportSize; i += 7) report_.Bytes()[i] = 0;
    for (size_t i = 0; i < kReportSize; ++i) market_.Bytes()[i] = uint8_t('a' + i % 26);
    for (size_t i = 3; i < kReportSize; i += 5) market_.Bytes()[i] = 0;
  }
  // Reads the field directly, without the merge table, to give an independent expectation.
  std::string Field(ReportField f) const { return std::string(report_.View().Text(f)); }

  ReportBuffer report_, market_;
};

TEST_F(MergeLinesTest, LinesTheLaserModuleReadsHoldTheirFields) {
  using namespace report;
  using namespace parent;
  struct Case { int line; ReportField field; };
  const Case kCases[] = {
      {2, kFileNumber},     {4, kCaseNumberText}, {5, kAppraisalFee},  {7, kSubjectAddress},
      {9, kSubjectCity},    {10, kSubjectCounty}, {11, kSubjectState}, {12, kSubjectZip},
      {13, kLegalDescription}, {14, kBorrower},   {21, kFirmLicense},  {22, kLender},
      {23, kCurrentOwner},  {24, kClientName},    {25, kClientAddress1}, {26, kClientAddress2},
      {27, kClientAddress3}, {127, kFinalValue},  {128, kAppraiser},   {129, kReviewAppraiser},
      {131, kFirmName},     {132, kFirmAddress1}, {133, kFirmAddress2}, {134, kFirmPhone}};
  const std::vector<std::string> lines = MergeLines(report_.View());
  ASSERT_EQ(lines.size(), size_t(kMergeLineCount));
  for (const Case& c : kCases) {
    // Adds the line number to a failure message, which would otherwise show only the two texts.
    SCOPED_TRACE(c.line);
    EXPECT_EQ(lines[size_t(c.line - 1)], Field(c.field));
  }
}

TEST_F(MergeLinesTest, ComparableBlocksFollowTheGrid) {
  using namespace report;
  const ConstReportView market = market_.View();
  const std::vector<std::string> lines = MergeLines(report_.View(), &market);
  struct Case { int c; int cell; ReportField field; const ReportBuffer* from; };
  const Case kCases[] = {
      {0, 0, Page1Column(0).address1, &report_},
      {0, 3, Page1Column(0).sales_price, &report_},
      {1, 4, Page1Column(1).price_per_sq_ft, &report_},
      {1, 11, Page1Column(1).description[kDateOfSaleRow], &report_},
      {2, 13, Page1Column(2).description[kAgeRow], &report_},
      {2, 14, Page2Column(2).total_rooms, &report_},
      {2, 16, Page2Column(2).baths, &report_},
      {0, 17, Page2Column(0).living_area, &report_},
      {1, 20, Page1Column(1).adjusted_price, &report_},
      {3, 0, Page1Column(0).address1, &market_},
      {4, 15, Page2Column(1).bedrooms, &market_},
      {5, 20, Page1Column(2).adjusted_price, &market_},
  };
  const int kStarts[] = {59, 80, 101, 135, 156, 177};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "comparable " << c.c + 1 << " cell " << c.cell);
    EXPECT_EQ(ComparableBlockStart(c.c), kStarts[c.c]);
    EXPECT_EQ(lines[size_t(kStarts[c.c] + c.cell - 1)], c.from->View().Text(c.field));
  }
  // Without the market-data module's columns comparables 4-6 are empty, so
  // the laser module skips their pages.
  const std::vector<std::string> alone = MergeLines(report_.View());
  for (int line = 135; line <= 197; ++line) EXPECT_EQ(alone[size_t(line - 1)], "") << line;
  EXPECT_NE(alone[58], "");
}

// The adjusted prices of every comparable (lines 80, 101, 122 ... 155, 176,
// 197) have thousands separators, whether the grid stored them or not.
TEST_F(MergeLinesTest, AdjustedPricesHaveThousandsSeparators) {
  using namespace report;
  // Covers a price stored with its comma, prices stored as bare digits and an empty one, which
  // must stay empty. The third market column is set again below to reach two separators.
  for (int k = 0; k < kGridColumns; ++k) {
    report_.View().SetText(Page1Column(k).adjusted_price, k == 0 ? "143,000" : "98500");
    market_.View().SetText(Page1Column(k).adjusted_price, k == 1 ? "" : "143200");
  }
  market_.View().SetText(Page1Column(2).adjusted_price, "1250000");
  const ConstReportView market = market_.View();
  const std::vector<std::string> lines = MergeLines(report_.View(), &market);
  const struct {
    int line;
    const char* text;
  } cases[] = {{79, "143,000"}, {100, "98,500"}, {155, "143,200"}, {176, ""}, {197, "1,250,000"}};
  // Each line checked is a block start plus 20: 59 + 20 = 79, 80 + 20 = 100, 135 + 20 = 155.
  for (const auto& c : cases) EXPECT_EQ(lines[size_t(c.line - 1)], c.text) << c.line;
}

TEST_F(MergeLinesTest, EveryLineHasOneEntryAndEachCellItsOwnField) {
  const std::vector<MergeEntry>& table = MergeLineTable();
  ASSERT_EQ(table.size(), size_t(kMergeLineCount));
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].line, int(i) + 1);
  // A set drops duplicates, so two cells that shared a field offset would leave fewer than 21
  // entries.
  std::set<uint16_t> cells;
  for (int cell = 0; cell < kComparableBlockLines; ++cell) cells.insert(ComparableCell(0, cell).offset);
  EXPECT_EQ(cells.size(), size_t(kComparableBlockLines));
}

TEST_F(MergeLinesTest, DateOfValueAndInspectionLines) {
  const ReportView view = report_.View();
  view.SetText(report::kValueAsOfDate, "May 12");
  view.SetText(report::kValueAsOfYear, "98");
  // Both boxes are set explicitly because the fill pattern may already have left bytes in them.
  view.SetCheck(report::kDidInspectBox, 0);
  view.SetCheck(report::kDidNotInspectBox, 'X');
  std::vector<std::string> lines = MergeLines(view);
  EXPECT_EQ(lines[125], "May 12, 1998");
  EXPECT_EQ(lines[129], "DID NOT");

  view.SetText(report::kValueAsOfYear, "");
  // The other box still holds its X, so this checks that DID wins when both are marked.
  view.SetCheck(report::kDidInspectBox, 'X');
  lines = MergeLines(view);
  EXPECT_EQ(lines[125], "May 12");
  EXPECT_EQ(lines[129], "DID");
}

TEST_F(MergeLinesTest, FileHasOneCrLfLinePerEntry) {
  // The process number keeps test runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("merge_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "merge.dat").string();
  report_.View().SetText(report::kSubjectAddress, "12 Elm St\r\nApt 2");  // kept on one line
  ASSERT_TRUE(WriteMergeFile(report_.View(), path));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> lines;
  // Steps from one CR LF to the next. A last line without its CR LF makes find fail and stops the
  // test.
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  EXPECT_EQ(lines, MergeLines(report_.View()));
  EXPECT_EQ(lines[6], "12 Elm St  Apt 2");
  EXPECT_FALSE(fs::exists(path + ".new"));
  // The directory "no" does not exist, so the temporary file cannot be opened and the write must
  // return false.
  EXPECT_FALSE(WriteMergeFile(report_.View(), (dir / "no" / "merge.dat").string()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zeb
