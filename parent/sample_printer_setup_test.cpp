#include "parent/sample_printer_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kit/screen/text_utils.h"
#include "kit/services/data_path.h"
#include "kit/services/printer_codes.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "platform/pcl/pcl_test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// The laser module reads the setup as it reads any: through the kit, from
// the data directory. It must be a laser printer, and every addendum's
// initialization must select legal paper after its reset.
TEST(SamplePrinterSetupTest, LaserAddendaPrintOnLegalPaper) {
  const fs::path old_dir = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "zebpsu-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::current_path(pattern);
  DirectoryNumber = 0;

  ASSERT_EQ(WriteSamplePrinterSetup("ZEBPSU.DAT"), kOk);
  EXPECT_EQ(RetrievePrinterSetup("ZEB", "ADDENDUM"), kOk);
  const PrinterSetup& setup = printer_setup();
  EXPECT_NE(FindNoCase(setup.PrinterName(), "laser"), 0);
  std::string init, reset;
  ASSERT_EQ(ParsePrinterCodes(setup.InitCodes(), init), 1);
  ASSERT_EQ(ParsePrinterCodes(setup.ResetCodes(), reset), 1);
  EXPECT_EQ(init, "\x1B" "E\x1B&l3A");
  EXPECT_EQ(reset, "\x1B" "E");
  EXPECT_EQ(setup.Device(), "PRN");
  EXPECT_EQ(setup.PageLength(), 66);

  // The plain comments page fits the LaserJet's letter page: its widest
  // line (the margin and 87 columns) after the initialization codes ends
  // on the page, and its pages are the printer's.
  ASSERT_EQ(RetrievePrinterSetup("ZEB", "EXT_COMNT"), kOk);
  const PrinterSetup& comments = printer_setup();
  EXPECT_NE(FindNoCase(comments.PrinterName(), "laser"), 0);
  ASSERT_EQ(ParsePrinterCodes(comments.InitCodes(), init), 1);
  const std::string line(size_t(comments.LeftMargin()) + 87, 'X');
  pcl::PclInterpreter printer;
  std::string job = init;
  for (int i = 0; i < comments.PageLength(); ++i) job += line + "\r\n";
  const auto pages = pcl::test::PagesOf(job, &printer);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].texts.size(), size_t(comments.PageLength()));
  EXPECT_EQ(pages[0].texts.back().characters.size(), line.size()) << "every column on the page";

  fs::current_path(old_dir);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace zeb
