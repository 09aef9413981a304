#include "kit/services/printer_setup_screen.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kit/screen/settings.h"
#include "kit/services/btrieve_file.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "kit/services/printer_test_support.h"

namespace zeb {
namespace {

class PrinterSetupScreenTest : public testing::PrinterTest {};

TEST_F(PrinterSetupScreenTest, FirstUseShowsTheDefaultsAndEscStoresNothing) {
  Keys("{Esc}");
  EXPECT_EQ(EditPrinterSetup("ZEB", "20"), kEsc);
  EXPECT_TRUE(std::filesystem::exists("ZEBPSU.DAT"));
  EXPECT_FALSE(Stored("20"));

  const HeadlessConsole& c = console();
  EXPECT_EQ(c.Text(0, 0, 80), std::string(33, ' ') + "PRINTER SETUP" + std::string(34, ' '));
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "─";
  EXPECT_EQ(c.Row(1), rule);
  EXPECT_EQ(c.Row(12), rule);
  EXPECT_EQ(c.Text(13, 36, 8), "Esc-Done");
  EXPECT_EQ(c.Text(2, 0, 12), "Printer Name");
  EXPECT_EQ(c.Text(3, 0, 35), "Initialize Printer Before Print Job");
  EXPECT_EQ(c.Text(5, 0, 29), "Reset Printer After Print Job");
  EXPECT_EQ(c.Text(11, 0, 16), "Delay after Page");
  EXPECT_EQ(c.Attr(3, 0), settings().TitleAttr);
  EXPECT_EQ(c.Attr(20, 40), settings().TitleAttr);  // the whole screen was cleared

  EXPECT_EQ(c.Text(7, 17, 3), " 66");
  EXPECT_EQ(c.Text(8, 17, 12), "PRN         ");
  EXPECT_EQ(c.Text(9, 17, 2), " 0");
  EXPECT_EQ(c.Text(10, 17, 1), "Y");
  EXPECT_EQ(c.Text(11, 17, 2), " 0");
  EXPECT_EQ(c.Attr(8, 17), settings().FieldAttr);
  EXPECT_EQ(c.Attr(9, 18), settings().FieldAttr);
}

TEST_F(PrinterSetupScreenTest, EditIsStoredAndReadBackAfterReopening) {
  Keys("LaserJet{Enter}CHR(27):\"E\"{Enter}{Down}{Down}C:\\OUT.PRN{Esc}");
  EXPECT_EQ(EditPrinterSetup("ZEB", "21"), kEsc);
  const auto stored = Stored("21");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Identifier(), "21       ");
  EXPECT_EQ(stored->PrinterName(), "LaserJet");
  EXPECT_EQ(stored->InitCodes(), "CHR(27):\"E\"");
  EXPECT_EQ(stored->Device(), "C:\\OUT.PRN");
  EXPECT_EQ(stored->PageLength(), 66);
  EXPECT_EQ(printer_setup().Device(), "C:\\OUT.PRN");  // the current setup too

  // A second edit updates the record the first one inserted.
  Keys("{Up}{Up}n{Esc}");  // field 0 up to the delay, up to the tractor feed
  EXPECT_EQ(EditPrinterSetup("ZEB", "21"), kEsc);
  EXPECT_EQ(console().Text(2, 17, 11), "LaserJet   ");
  EXPECT_EQ(Stored("21")->TractorFeed(), 'N');
  EXPECT_EQ(Stored("21")->PrinterName(), "LaserJet");

  printer_setup() = DefaultPrinterSetup("");
  EXPECT_EQ(RetrievePrinterSetup("ZEB", "21"), kOk);
  EXPECT_EQ(printer_setup().TractorFeed(), 'N');
  EXPECT_EQ(printer_setup().InitCodes(), "CHR(27):\"E\"");
}

TEST_F(PrinterSetupScreenTest, FieldChecksPutSoundValuesBack) {
  PrinterSetup old = DefaultPrinterSetup("20");
  old.SetPageLength(50);
  old.SetDevice("LPT.OUT");
  old.SetTractorFeed('N');
  old.SetLeftMargin(5);
  Store(old);
  // Page length and device emptied, tractor feed "x", margin cleared.
  Keys("{Down}{Down}{Down}{Ctrl-End}{Enter}{Ctrl-End}{Enter}{Ctrl-End}{Enter}x{Esc}");
  EXPECT_EQ(EditPrinterSetup("ZEB", "20"), kEsc);
  const auto stored = Stored("20");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->PageLength(), 66);
  EXPECT_EQ(stored->Device(), "PRN");
  EXPECT_EQ(stored->LeftMargin(), 0);
  EXPECT_EQ(stored->TractorFeed(), 'Y');
  EXPECT_EQ(console().Text(9, 17, 2), " 0");
}

TEST_F(PrinterSetupScreenTest, InvalidCodesKeepTheCursorAtTheFault) {
  struct Case { const char* name; std::string_view keys; std::string_view stored; };
  constexpr Case kCases[] = {
      // the cursor comes back on the 2 of 256: "27)" replaces "256", Del the ")"
      {"CHR(256)", "{Down}CHR(256){Enter}27){Del}{Enter}{Esc}", "CHR(27)"},
      // on the quote, then on the E it leaves behind
      {"unclosed quote", "{Down}CHR(27):'E{Enter}{Del}{Enter}CHR(69){Enter}{Esc}",
       "CHR(27):CHR(69)"},
      {"blank between items", "{Down}CHR(27) :'E'{Enter}{Del}{Enter}{Esc}", "CHR(27):'E'"},
      // Esc is not acted on either until the codes are valid
      {"Esc", "{Down}{Down}'abc{Esc}{End}'{Esc}", "'abc'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("ZEBPSU.DAT");
    Keys(c.keys);
    EXPECT_EQ(EditPrinterSetup("ZEB", "20"), kEsc);
    ASSERT_TRUE(Stored("20"));
    const bool reset = std::string_view(c.name) == "Esc";
    EXPECT_EQ(reset ? Stored("20")->ResetCodes() : Stored("20")->InitCodes(), c.stored);
    EXPECT_EQ(console().KeysLeft(), 0u);
  }
}

// Another station holds the file for writing longer than a write waits
// (status 84): the save is repeated until it is stored.
TEST_F(PrinterSetupScreenTest, SaveMeetingALockedFileIsRepeated) {
  Store(DefaultPrinterSetup("20"));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open("ZEBPSU.DAT", &db) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      ::_exit(1);
    static_cast<void>(::write(ready[1], "x", 1));
    ::usleep(1200 * 1000);  // several of the record manager's 250 ms waits
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  Keys("LaserJet{Esc}");
  EXPECT_EQ(EditPrinterSetup("ZEB", "20"), kEsc);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(Stored("20"));
  EXPECT_EQ(Stored("20")->PrinterName(), "LaserJet");
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace zeb
