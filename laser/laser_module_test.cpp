/*
 * Runs the laser module from its command line to its printed output, with scripted keys in place
 * of a user. The fixture writes a small merge.dat and an empty report image, and its Run helper
 * starts a module, feeds it the script and returns the console that recorded the screens. Tests
 * then look at the screen as it stood when a key was read, or at the bytes that reached the
 * printer or a file. Picking the right screen therefore depends on counting the keys in the
 * script.
 */
#include "laser/laser_module.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/services/printer_test_support.h"
#include "laser/report_text.h"
#include "platform/console/recording_console.h"

namespace zeb {
namespace {

TEST(LaserCommandLineTest, ArgumentsAsTheFormsProgramGivesThem) {
  const char* full[] = {"ZEBLASR", "ZEB", "12", "REPORT01.RPT"};
  const LaserCommandLine line = ParseLaserCommandLine(4, full);
  EXPECT_EQ(line.product_code, "ZEB");
  EXPECT_EQ(line.directory_number, 12);
  EXPECT_EQ(line.report_path, "REPORT01.RPT");
  // The number conversion stops at the x and yields 0. With only three arguments the report path
  // is not read and stays empty.
  const char* odd[] = {"ZEBLASR", "ZEB", "x7"};
  const LaserCommandLine short_line = ParseLaserCommandLine(3, odd);
  EXPECT_EQ(short_line.directory_number, 0);
  EXPECT_EQ(short_line.report_path, "");
}

class LaserModuleTest : public testing::PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    std::ofstream merge(dir_ / "merge.dat", std::ios::binary);
    // A line's number decides its meaning: 2 is the file number, 7 the address, 9 the city, 14 the
    // borrower, 24 the client and 126 the date. The blank lines between are written too, or the
    // later ones would move up.
    for (int n = 1; n <= 130; ++n) {
      if (n == 2) merge << "98-0412";
      if (n == 7) merge << "1247 Maple Ridge Drive";
      if (n == 9) merge << "Westerville";
      if (n == 14) merge << "Daniel Hollister";
      if (n == 24) merge << "Buckeye Federal";
      if (n == 126) merge << "May 12, 1998";
      merge << "\r\n";
    }
    // The temporary stream closes at the end of this statement, so the image has its full size on
    // disk before Start maps it.
    std::ofstream(dir_ / "R.RPT", std::ios::binary) << std::string(kReportImageSize, '\0');
  }

  // Starts the module on the report file `report` and runs it on `script`.
  RecordingConsole& Run(std::string_view script, std::string report = "R.RPT") {
    const char* argv[] = {"ZEBLASR", "ZEB", "0", report.c_str()};
    // Each call builds a new module, but console_ stays the same within a test, so tests that run
    // twice count snapshots from the end. The printer setup saved by one call still applies in the
    // next.
    LaserModule module;
    EXPECT_TRUE(module.Start(ParseLaserCommandLine(4, argv)));
    console_.Type(script);
    UseConsole(console_);
    module.Run();
    return console_;
  }

  RecordingConsole console_;
};

TEST_F(LaserModuleTest, WithoutMergeDatTheModuleEndsAtOnce) {
  // Start gives up when merge.dat cannot be opened, before any screen is drawn, so no console is
  // set here.
  std::filesystem::remove(dir_ / "merge.dat");
  const char* argv[] = {"ZEBLASR", "ZEB", "0", "R.RPT"};
  LaserModule module;
  EXPECT_FALSE(module.Start(ParseLaserCommandLine(4, argv)));
}

TEST_F(LaserModuleTest, MainScreenFromMergeDat) {
  RecordingConsole& console = Run("{Esc}");
  // The console takes a snapshot at each key read, so a lone Esc leaves exactly one.
  ASSERT_EQ(console.Shots(), 1u);
  const RecordingConsole::Snapshot& shown = console.Reads()[0];
  EXPECT_EQ(shown.Text(1, 57, 7), "98-0412");
  EXPECT_EQ(shown.Text(3, 16, 16), "Daniel Hollister");
  EXPECT_EQ(shown.Text(4, 8, 22), "1247 Maple Ridge Drive");
  EXPECT_EQ(shown.Text(5, 5, 11), "Westerville");
  EXPECT_EQ(shown.Text(6, 7, 15), "Buckeye Federal");
  EXPECT_EQ(shown.Attr(3, 16), settings().InputAttr);
}

TEST_F(LaserModuleTest, AMissingReportIsSaidAndTheModuleRuns) {
  // The first read is the message waiting for a key, which Enter answers; the second is the main
  // screen's, ended by Esc.
  RecordingConsole& console = Run("{Enter}{Esc}", "NONE.RPT");
  EXPECT_EQ(console.Reads()[0].Text(24, 0, 26), "NONE.RPT: file not found; ");
  EXPECT_EQ(console.Reads()[1].Text(3, 16, 16), "Daniel Hollister");
}

TEST_F(LaserModuleTest, WhatIsNoFileWhereATemplateShouldBeIsSaid) {
  std::filesystem::create_directory(dir_ / "zebtitle.tpl");
  ASSERT_EQ(::mkfifo((dir_ / "ZEBCERT.DAT").c_str(), 0600), 0);  // would hang the page
  // Problems are shown in the order FindAddendumFiles looks, title template first and
  // certification text last. Each message takes one Enter, which makes the main screen the third
  // read.
  RecordingConsole& console = Run("{Enter}{Enter}{Esc}");
  EXPECT_EQ(console.Reads()[0].Text(24, 0, 49), "zebtitle.tpl: not a file; its page is not printed");
  EXPECT_EQ(console.Reads()[1].Text(24, 0, 48), "ZEBCERT.DAT: not a file; its page is not printed");
  EXPECT_EQ(console.Reads()[2].Text(3, 16, 16), "Daniel Hollister");
}

TEST_F(LaserModuleTest, F7OnALaserPrinterOpensTheMenu) {
  // The first Esc leaves the printer setup, the second the menu and the third the main screen, so
  // the menu is the last read but one. PrintKey opens it because the name contains "laser",
  // whatever the case.
  RecordingConsole& console = Run("{F2}HP LaserJet{Esc}{F7}{Esc}{Esc}");
  EXPECT_EQ(console.Reads().end()[-2].Text(4, 23, 15), "Laser Addendums");
  EXPECT_EQ(Printed(), "");
}

TEST_F(LaserModuleTest, F7OnAnotherPrinterPrintsThePlainPage) {
  RecordingConsole& console = Run("{F2}Epson FX-80{Esc}{F7}{Esc}");
  EXPECT_NE(console.Reads().back().Text(4, 23, 15), "Laser Addendums");
  std::string page = "             Daniel Hollister\r\n"
                     "             1247 Maple Ridge Drive\r\n"
                     "     Westerville                                                                \r\n"
                     "       Buckeye Federal\r\n";
  // Sixty bare line ends follow the four heading lines, 64 in all, and the comparison is byte for
  // byte.
  for (int n = 7; n <= 66; ++n) page += "\r\n";
  EXPECT_EQ(Printed(), page);
}

TEST_F(LaserModuleTest, TheMenuPrintsTheCountedAddenda) {
  // Three Downs reach the fourth count, that of the certification page, and 2 asks for two copies,
  // hence two form feeds below. The menu closes after F7, so a single Esc ends the run.
  Run("{F2}LaserJet 4{Esc}{F7}{Down}{Down}{Down}2{F7}{Esc}");
  const std::string& printed = Printed();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);
  // In PCL the first sequence selects macro 1304 and the second turns it on as an automatic
  // overlay.
  EXPECT_NE(printed.find("\x1B&f1304Y\x1B&f4X"), std::string::npos);
  EXPECT_NE(printed.find("May 12, 1998"), std::string::npos);
}

TEST_F(LaserModuleTest, PrintingSaysWhereTheJobWentAndNeverOverASystemFile) {
  const std::string report = ReadAll(dir_ / "R.RPT");
  std::ofstream(dir_ / "OUT.PRN") << "an earlier job";
  struct Case { const char* device; const char* then; std::string row24; };
  const Case kCases[] = {
      {"OUT.PRN", "{Esc}", "Printed to OUT.PRN"},
      {"R.RPT", "{Enter}{Esc}", "Printed to PRN instead: R.RPT is a report image.  Press any key..."},
      {"C:\\merge.dat", "{Enter}{Esc}",
       "Printed to PRN instead: C:\\merge.dat is the merge data.  Press any key..."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.device);
    RecordingConsole& console =
        Run(std::string("{F2}Epson FX-80{Down}{Down}{Down}{Down}{Ctrl-End}") + c.device + "{Esc}{F7}" + c.then);
    // The comparison counts as 1 when the script has an Enter for the message, so OUT.PRN looks at
    // the last read and the two refused names at the one before it.
    EXPECT_EQ(console.Reads().end()[-1 - (std::string(c.then) != "{Esc}")].Text(24, 0, int(c.row24.size())),
              c.row24);
  }
  EXPECT_EQ(ReadAll(dir_ / "R.RPT"), report);
  // 130 line ends of two bytes and 83 bytes of text make 343, the size SetUp gave the file.
  EXPECT_EQ(ReadAll(dir_ / "merge.dat").size(), 130u * 2 + 7 + 22 + 11 + 16 + 15 + 12);
  // The plain page opens with 13 blanks, so the earlier job in OUT.PRN has been replaced.
  EXPECT_EQ(ReadAll(dir_ / "OUT.PRN").substr(0, 13), "             ");
}

TEST_F(LaserModuleTest, FontDownloadNeverCopiesItsOwnOutputFile) {
  const std::string font(10000, 'f');
  std::ofstream(dir_ / "A.FNT", std::ios::binary) << font;
  std::ofstream(dir_ / "B.FRM", std::ios::binary) << "form";
  Run("{F2}Epson FX-80{Down}{Down}{Down}{Down}ZZZ.FNT{Esc}{F3}{Esc}");
  // ZZZ.FNT has a font file's extension itself, so the copy must skip its own output. The 10,004
  // bytes expected are A.FNT and then B.FRM, once each.
  EXPECT_EQ(ReadAll(dir_ / "ZZZ.FNT"), font + "form");
  // Once there, the file is the user's font file and no printer device.
  RecordingConsole& console = Run("{F3}{Enter}{Esc}");
  EXPECT_EQ(console.Reads().end()[-2].Text(24, 0, 51), "Printed to PRN instead: ZZZ.FNT is a soft font file");
  EXPECT_EQ(ReadAll(dir_ / "ZZZ.FNT"), font + "form");
}

TEST_F(LaserModuleTest, APdfPrinterLoadsNoFontsButEveryPdfHasThem) {
  std::ofstream(dir_ / "A.FNT", std::ios::binary) << "font";
  RecordingConsole& console =
      Run("{F2}LaserJet 4{Down}{Down}{Down}{Down}{Ctrl-End}ADDENDA.PDF{Esc}{F3}{Enter}{Esc}");
  EXPECT_EQ(console.Reads().end()[-2].Text(24, 0, 59),
            "The PDF printer loads these fonts and forms with every job.");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ADDENDA.PDF")) << "F3 writes no file";
  // Without F2 the PDF device saved by the first run is used again, this time for one
  // certification page.
  Run("{F7}{Down}{Down}{Down}1{F7}{Esc}");
  const std::string pdf = ReadAll(dir_ / "ADDENDA.PDF");
  // A search backwards from position 0 can match only at the very start, so this tests the prefix.
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Count 1"), std::string::npos) << "one certification page";
}

}  // namespace
}  // namespace zeb
