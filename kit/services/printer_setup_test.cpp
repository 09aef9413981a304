/*
 * Checks the byte layout of PrinterSetup, the cutting of long texts and the default values, all in
 * memory. Values go in through the setters and are compared as raw bytes or through the getters,
 * so a moved field fails here before stored files are misread.
 */
#include "kit/services/printer_setup.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

TEST(PrinterSetupTest, FieldsSitAtTheirOffsets) {
  PrinterSetup s;
  s.SetIdentifier("20");
  // Two different bytes in each number show their order: 0x0102 is stored as 02 at offset 10 and
  // 01 at 11.
  s.SetPageLength(0x0102);
  s.SetLeftMargin(0x0304);
  s.SetPrinterName("LaserJet II");
  s.SetInitCodes("CHR(27)");
  s.SetResetCodes("'x'");
  s.SetDelay(0x0506);
  s.SetDevice("C:\\OUT.PRN");
  s.SetTractorFeed('N');
  const auto b = s.Bytes();
  EXPECT_EQ(std::string(b.begin(), b.begin() + 10), std::string("20       \0", 10));
  EXPECT_EQ(b[10], 0x02);
  EXPECT_EQ(b[11], 0x01);
  EXPECT_EQ(b[12], 0x04);
  EXPECT_EQ(b[13], 0x03);
  // The name fills its 11 characters, offsets 14 to 24, so the NUL at 25 is the last byte of its
  // room.
  EXPECT_EQ(std::string(b.begin() + 14, b.begin() + 25), "LaserJet II");
  EXPECT_EQ(b[25], 0);
  EXPECT_EQ(std::string(b.begin() + 26, b.begin() + 33), "CHR(27)");
  EXPECT_EQ(std::string(b.begin() + 108, b.begin() + 111), "'x'");
  EXPECT_EQ(b[188], 0x06);
  EXPECT_EQ(b[189], 0x05);
  EXPECT_EQ(std::string(b.begin() + 190, b.begin() + 200), "C:\\OUT.PRN");
  EXPECT_EQ(b[204], 'N');
  EXPECT_EQ(b[205], 0);
}

TEST(PrinterSetupTest, TextsAreCutToTheirRoomAndKeepTheirNul) {
  PrinterSetup s;
  s.SetIdentifier("EXT_COMNT_TOO_LONG");
  s.SetPrinterName(std::string(20, 'n'));
  s.SetInitCodes(std::string(90, 'i'));
  s.SetResetCodes(std::string(90, 'r'));
  s.SetDevice(std::string(20, 'd'));
  // The 18 characters given are cut to the first 9.
  EXPECT_EQ(s.Identifier(), "EXT_COMNT");
  EXPECT_EQ(s.PrinterName().size(), 11u);
  EXPECT_EQ(s.InitCodes().size(), 80u);
  EXPECT_EQ(s.ResetCodes().size(), 78u);
  EXPECT_EQ(s.Device().size(), 12u);
  EXPECT_EQ(s.Bytes()[14 + 11], 0);
  EXPECT_EQ(s.Bytes()[26 + 80], 0);
}

TEST(PrinterSetupTest, Defaults) {
  const PrinterSetup s = DefaultPrinterSetup("ADDENDUM");
  EXPECT_EQ(s.Identifier(), "ADDENDUM ");
  EXPECT_EQ(s.PageLength(), 66);
  EXPECT_EQ(s.LeftMargin(), 0);
  EXPECT_EQ(s.Delay(), 0);
  EXPECT_EQ(s.PrinterName(), "");
  EXPECT_EQ(s.InitCodes(), "");
  EXPECT_EQ(s.ResetCodes(), "");
  EXPECT_EQ(s.Device(), "PRN");
  EXPECT_EQ(s.TractorFeed(), 'Y');
}

}  // namespace
}  // namespace zeb
