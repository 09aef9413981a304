/*
 * Checks the comp prints from single text lines up to whole print runs. The fixture opens a comp
 * file and captures what goes to the printer; tests save comps, script the keys that answer the
 * prompts, run a print, and look in the captured bytes, the screen shots or the PDF text. The keys
 * must be queued before the print starts, because the prompts read them while it runs.
 */
#include "market/comps/comp_print.h"

#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "market/comps/comps_test_support.h"
#include "platform/dos/printer_stream.h"
#include "platform/pcl/pcl_test_support.h"

namespace zeb::comps {
namespace {

CompRecord Comp(int32_t price, int16_t area) {
  CompRecord r;
  r.SetText(kId, "         12");
  r.SetSalesPrice(price);
  r.SetLivingArea(area);
  return r;
}

size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches would count too.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class CompPrintTest : public testing::CompsTest {
 protected:
  void SetUp() override {
    CompsTest::SetUp();
    // The printer setup is shared by the whole program, so it goes back to its defaults here and
    // no test inherits the setup another one loaded.
    printer_setup() = DefaultPrinterSetup("");
    OpenComps();
  }
  // Stores the setup of report `id` as the printer setup screen would.
  void StoreSetup(std::string_view id, std::string_view name, char tractor,
                  std::string_view device = "PRN") {
    // The setup goes into the setup file rather than into printer_setup(), because the print
    // retrieves it by report ID and would overwrite a value set in memory.
    PrinterSetup setup = DefaultPrinterSetup(id);
    setup.SetPrinterName(name);
    setup.SetTractorFeed(tractor);
    setup.SetDevice(device);
    std::array<uint8_t, kPositionBlockSize> block{};
    ASSERT_EQ(OpenPrinterSetupFile(PrinterSetupFileName("ZEB"), block), kOk);
    std::array<uint8_t, 255> key{};
    uint16_t length = PrinterSetup::kSize;
    ASSERT_EQ(BtrieveOp(kInsert, block, setup.Bytes(), length, key, 0, {}), kOk);
    ClosePrinterSetupFile(block);
  }
  CompList ListOf(std::initializer_list<CompRecord> comps) {
    CompList list(999);
    for (const CompRecord& r : comps) {
      comp_.record = r;
      // Comp() gives every record the ID 12, so the ID is blanked and saving numbers the comps
      // itself; the first one becomes 1. The position is read straight after the save, while the
      // file still stands on that record.
      comp_.record.SetText(kId, "");
      size_t length = 0;
      EXPECT_EQ(SaveComp(comp_, length), kOk);
      uint32_t position = 0;
      EXPECT_EQ(comp_.file.GetPosition(position), kOk);
      list.Add(position);
    }
    return list;
  }
  ScopedPrinterCapture printer_;
};

// A comp without price or area still counts. In the last case the price averages 240,000 / 3 =
// 80,000, the area 2,500 / 3 = 833, and the price per foot (150 + 0 + 0) / 3 = 50.00, while the
// zeros become the minimums. In the single case 150,000 / 1,234 is 121.55, shown as 121.00 because
// the price per foot is cut to whole dollars first.
TEST_F(CompPrintTest, StatisticsOfEmptySingleAndZeroLists) {
  struct Case {
    std::vector<CompRecord> comps;
    std::vector<std::string> lines;
  } cases[] = {
      {{}, {"Minimum        0   0.00     0", "Maximum        0   0.00     0", "Average        0   0.00     0"}},
      {{Comp(150000, 1234)},
       {"Minimum  150,000 121.00 1,234", "Maximum  150,000 121.00 1,234", "Average  150,000 121.00 1,234"}},
      {{Comp(150000, 1000), Comp(90000, 0), Comp(0, 1500)},
       {"Minimum        0   0.00     0", "Maximum  150,000 150.00 1,500", "Average   80,000  50.00   833"}},
  };
  for (const Case& c : cases) {
    CompListStatistics s;
    for (const CompRecord& r : c.comps) s.Add(r);
    const std::string text = StatisticsLines(s, "  ");
    std::string expected;
    for (const std::string& line : c.lines) expected += "  " + std::string(32, ' ') + line + "\r\n";
    EXPECT_EQ(text, expected) << c.comps.size();
  }
}

TEST_F(CompPrintTest, ListLineColumns) {
  CompRecord r = Comp(150000, 1234);
  r.SetStreetNumber(1183);
  r.SetText(kDirection, "N");
  // The record keeps 23 characters, "Hawthorne Court North E", and the list line cuts the name
  // again to 19, "Hawthorne Court Nor". The line stays at 79 characters, one less than the screen
  // is wide.
  r.SetText(kStreetName, "Hawthorne Court North Extension");
  r.SetDate(kClosedDate, DateRecord{20, 3, 1998});
  r.SetBedrooms(3);
  r.SetText(kBaths, "2.5");
  EXPECT_EQ(CompListLine(r),
            "         12   1183 N Hawthorne Court Nor  150,000 121.00 1,234 03/20/98  3 2.5 ");
  EXPECT_EQ(CompListLine(r).size(), 79u);
}

TEST_F(CompPrintTest, ListToThePrinterWithTitleStatisticsAndReset) {
  const CompList list = ListOf({Comp(150000, 1234), Comp(90000, 0)});
  Keys("P{Enter}");
  PrintCompList(comp_, list);
  const std::string& out = printer_.Bytes();
  EXPECT_NE(out.find("LIST OF COMPARABLE SALES"), std::string::npos);
  EXPECT_NE(out.find("          1                               150,000 121.00 1,234"), std::string::npos);
  // The average is taken over the truncated figures: (121 + 0) / 2 = 60.50, where the exact 121.55
  // would give 60.78.
  EXPECT_NE(out.find("Average  120,000  60.50   617"), std::string::npos);
  EXPECT_EQ(Count(out, "\f"), 1u);
}

TEST_F(CompPrintTest, ScreenListingPausesAfter22Lines) {
  // One comp more than a screen page holds: 22 comps fill rows 2 to 23 and the prompt takes row
  // 24, so the 23rd must show up on row 2 of the next page.
  std::vector<CompRecord> comps(23, Comp(100000, 1000));
  CompList list(999);
  for (CompRecord& r : comps) {
    comp_.record = r;
    comp_.record.SetText(kId, "");
    size_t length = 0;
    SaveComp(comp_, length);
    uint32_t position = 0;
    comp_.file.GetPosition(position);
    list.Add(position);
  }
  auto& c = Keys("S{Enter}{Enter}");
  PrintCompList(comp_, list);
  ASSERT_GE(c.Shots(), 3u);
  EXPECT_EQ(c.ShotText(1, 24, 0, 28), "Press <ENTER> to continue.. ");
  EXPECT_NE(c.ShotText(1, 23, 0, 80).find("        22"), std::string::npos);  // the 22nd comp
  EXPECT_EQ(c.ShotText(2, 24, 0, 28), "Press <ENTER> to continue.. ");
  EXPECT_NE(c.ShotText(2, 2, 0, 80).find("        23"), std::string::npos);  // the 23rd on a new page
}

TEST_F(CompPrintTest, FullReportFillsThePageOrEndsItForALaser) {
  CompRecord r = Comp(150000, 0);
  r.SetText(kStreetName, "MAIN ST");
  const CompList list = ListOf({r, Comp(1, 1)});
  Keys("{Enter}");
  PrintCompReports(comp_, list);
  const std::string plain = printer_.Bytes();
  // Each comp takes 25 report lines and 41 blank ones, which makes a page of 66.
  EXPECT_EQ(Count(plain, "\r\n"), 2u * 66);
  EXPECT_NE(plain.find("Address        MAIN ST\r\n"), std::string::npos);
  EXPECT_NE(plain.find("Price/SF       \r\n"), std::string::npos);  // no area: empty
  EXPECT_NE(plain.find("Price          150,000"), std::string::npos);

  StoreSetup("20", "HP LaserJet III", 'N');
  ScopedPrinterCapture laser;
  // With tractor feed off, the second key answers the prompt between the two pages; nothing is
  // asked after the last one.
  Keys("{Enter}{Enter}");
  PrintCompReports(comp_, list);
  EXPECT_EQ(Count(laser.Bytes(), "\r\n"), 2u * 25);
  EXPECT_EQ(Count(laser.Bytes(), "\f\x1B&f5X"), 2u);
}

// Both prints on the PDF printer: the setup's device is a PDF file.
TEST_F(CompPrintTest, ListAndFullReportOnThePdfPrinter) {
  CompRecord r = Comp(150000, 1234);
  r.SetText(kStreetName, "MAIN ST");
  const CompList list = ListOf({r, Comp(90000, 0)});
  // The list reads setup "21" and the full report setup "20", so each print gets its own output
  // file.
  StoreSetup("21", "", 'Y', "LIST.PDF");
  StoreSetup("20", "", 'Y', "FULL.PDF");
  Keys("P{Enter}");
  PrintCompList(comp_, list);
  Keys("{Enter}");
  PrintCompReports(comp_, list);
  const std::string listing = pcl::test::RunCommand("pdftotext -layout LIST.PDF -");
  EXPECT_EQ(pcl::test::PdfPageCount("LIST.PDF"), 1);
  EXPECT_NE(listing.find("LIST OF COMPARABLE SALES"), std::string::npos) << listing;
  EXPECT_NE(listing.find("120,000"), std::string::npos) << "the average price";
  const std::string full = pcl::test::RunCommand("pdftotext -layout FULL.PDF -");
  EXPECT_EQ(pcl::test::PdfPageCount("FULL.PDF"), 2) << "one comp a page";
  EXPECT_NE(full.find("MAIN ST"), std::string::npos) << full;
}

TEST_F(CompPrintTest, PageLinesOfOneComp) {
  CompRecord r = Comp(150000, 1000);
  r.SetStreetNumber(12);
  r.SetText(kDirection, "N");
  r.SetText(kStreetName, "Elm");
  const std::string page = CompReportPage(r, "");
  EXPECT_EQ(Count(page, "\r\n"), 25u);
  // The ID is trimmed, then "ID" is padded to 7 columns, the number to 24 and "Address" to 15.
  EXPECT_EQ(page.substr(0, page.find("\r\n")), "ID     12                      Address        12 N Elm");
}

}  // namespace
}  // namespace zeb::comps
