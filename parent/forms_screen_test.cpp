/*
 * Drives the real screen loop with scripted keys and checks what it showed, which commands it
 * issued and which files it left. The fixture gives each test a fresh directory with two reports
 * and makes it the current one. A test sets what the fake runner should answer, calls Run with its
 * keys, then looks at the console's snapshots, one for each key read and taken before that key
 * acts. Snapshot 0 is thus the untouched list and snapshot 1 the effect of the first key.
 */
#include "parent/forms_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/report/grid_fields.h"
#include "market/report/market_report.h"
#include "market/report/report_fields.h"
#include "platform/console/recording_console.h"
#include "parent/merge_lines.h"
#include "parent/parent_fields.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// Records each command instead of starting a program. A non-empty fail_with makes the start fail
// with that text; both it and `output` stay in force for later runs until a test changes them.
class FakeRunner : public ModuleRunner {
 public:
  bool Run(const ModuleCommand& command, std::string& error, std::string& out) override {
    commands.push_back(command);
    out = output;
    if (!fail_with.empty()) error = fail_with;
    return fail_with.empty();
  }
  std::vector<ModuleCommand> commands;
  std::string fail_with;
  std::string output;  // what the module "wrote" to its standard output and error
};

// Reports are opened by relative names and the screen runs on the default ".", so the current
// directory decides which files a test sees.
class FormsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    // The process id keeps test processes running side by side out of each other's directory;
    // leftovers under the same name are removed first.
    dir_ = fs::path(::testing::TempDir()) / ("forms_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    old_dir_ = fs::current_path();
    fs::current_path(dir_);
    WriteReport("R1.RPT", "2024-101", "Maria Lopez");
    WriteReport("R2.RPT", "2024-102", "Tom Hale");
  }
  void TearDown() override {
    // Leaves the directory before deleting it, so that the process is not left in one that no
    // longer exists.
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // The same image goes to disk and into reports_, from which tests work out the expected merge
  // lines. The unnamed stream closes at the end of its statement, so the file is complete when the
  // screen reads it.
  void WriteReport(const std::string& name, std::string_view file_number,
                   std::string_view borrower) {
    ReportBuffer buffer;
    buffer.View().SetText(report::kFileNumber, file_number);
    buffer.View().SetText(parent::kBorrower, borrower);
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(buffer.Bytes().data()), kReportSize);
    reports_[name] = buffer;
  }

  // The returned reference is good until the next Run, which replaces console_; the runner and the
  // files carry over from one Run to the next.
  RecordingConsole& Run(std::string_view keys) {
    console_ = std::make_unique<RecordingConsole>(keys);
    UseConsole(*console_);
    RunFormsScreen(FormsOptions{}, runner_);
    return *console_;
  }

  // Searches every snapshot row by row, so it also finds a window closed since, but not a text
  // split over two rows. A false result speaks for the whole run.
  bool Showed(std::string_view text) const {
    for (const RecordingConsole::Snapshot& shot : console_->Reads())
      for (int r = 0; r < kScreenRows; ++r)
        if (shot.Text(r, 0, kScreenCols).find(text) != std::string::npos) return true;
    return false;
  }

  fs::path dir_, old_dir_;
  std::map<std::string, ReportBuffer> reports_;
  FakeRunner runner_;
  std::unique_ptr<RecordingConsole> console_;
};

TEST_F(FormsScreenTest, ListsTheReportsWithABar) {
  RecordingConsole& console = Run("{Down}");
  const RecordingConsole::Snapshot& first = console.Reads().front();
  EXPECT_NE(first.Text(4, 0, 80).find("2024-101"), std::string::npos);
  EXPECT_NE(first.Text(5, 0, 80).find("Tom Hale"), std::string::npos);
  EXPECT_EQ(first.Attr(4, 1), settings().SelectAttr);
  EXPECT_EQ(first.Attr(5, 1), settings().FieldAttr);
  EXPECT_EQ(console.Reads()[1].Attr(5, 1), settings().SelectAttr);
}

TEST_F(FormsScreenTest, EachKeyStartsItsModuleOnTheChosenReport) {
  struct Case {
    const char* keys;
    const char* program;
    std::vector<std::string> args;
  };
  // The order matters: the menu remembers its bar between runs. "{Enter}m" leaves it on item 0,
  // from where four Downs reach item 4, the laser addenda; after "{Enter}r" they would reach the
  // printer setups. The last argument of ZEBMKT2 is the recompute flag, and F3 and F4 differ in
  // the third of ZEBXCOM, 5 or 6.
  const Case kCases[] = {
      {"{F2}", "ZEBMKT2", {"ZEB", "R1.RPT", "0", "1", "0", "R1.PHR", "0"}},
      {"{Down}{F3}", "ZEBXCOM", {"ZEB", "0", "5", "1", "13", "R2.RPT", "0"}},
      {"{F4}", "ZEBXCOM", {"ZEB", "0", "6", "1", "13", "R1.RPT", "0"}},
      {"{Down}{F5}", "ZEBLASR", {"ZEB", "0", "R2.RPT"}},
      {"{Enter}m", "ZEBMKT2", {"ZEB", "R1.RPT", "0", "1", "0", "R1.PHR", "0"}},
      {"{Enter}{Down}{Down}{Down}{Down}{Enter}", "ZEBLASR", {"ZEB", "0", "R1.RPT"}},
      {"{Down}{Shift-F2}", "ZEBMKT2", {"ZEB", "R2.RPT", "0", "1", "0", "R2.PHR", "1"}},
      {"{Enter}r", "ZEBMKT2", {"ZEB", "R1.RPT", "0", "1", "0", "R1.PHR", "1"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    runner_.commands.clear();
    Run(c.keys);
    ASSERT_EQ(runner_.commands.size(), 1u);
    EXPECT_EQ(runner_.commands[0].program, c.program);
    EXPECT_EQ(runner_.commands[0].args, c.args);
  }
}

// R2 is chosen to show that the file follows the bar and not the first report. The stream is
// binary because the CR LF line ends are part of what is compared.
TEST_F(FormsScreenTest, LaserAddendaGetMergeDatOfTheChosenReport) {
  Run("{Down}{F5}");
  std::ifstream in("merge.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string want;
  for (const std::string& line : MergeLines(std::as_const(reports_["R2.RPT"]).View()))
    want += line + "\r\n";
  EXPECT_EQ(text.str(), want);
}

TEST_F(FormsScreenTest, MergeDatCarriesComparables4To6OfTheMarketStore) {
  // The market-data module saved comparables 4-6 of R1 in ADDM.DAT.
  ReportBuffer market = reports_["R1.RPT"];
  // Column 0 is comparable 4, so column 1 is comparable 5. These values go to the market store
  // alone, not to R1.RPT, so finding them in merge.dat proves that the store was read.
  market.View().SetText(report::Page1Column(1).address1, "77 Quail Hollow Ct.");
  market.View().SetText(report::Page1Column(1).sales_price, "151000");
  ASSERT_EQ(SaveMarketReport(std::as_const(market).View(), MarketTexts{}), kOk);
  Run("{F5}");
  std::ifstream in("merge.dat", std::ios::binary);
  std::vector<std::string> lines;
  // getline takes off the LF and substr the CR.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
  // Comparables count from 0 here and the block start counts lines from 1, hence the block - 1
  // below.
  const int block = ComparableBlockStart(4);  // comparable 5
  ASSERT_GT(int(lines.size()), block);
  EXPECT_EQ(lines[size_t(block - 1)], "77 Quail Hollow Ct.");
  // The report itself is left as it was, and R2 without a record has none.
  Run("{Down}{F5}");
  std::ifstream second("merge.dat", std::ios::binary);
  std::vector<std::string> others;
  for (std::string line; std::getline(second, line);) others.push_back(line);
  // The CR is kept in this list, so a lone one is an empty merge line.
  EXPECT_EQ(others[size_t(block - 1)], "\r");
}

TEST_F(FormsScreenTest, AModuleThatCannotStartIsReported) {
  runner_.fail_with = "ZEBMKT2 is not built yet.";
  RecordingConsole& console = Run("{F2}x");
  const std::vector<std::string> lines = console.MessageLines();
  // The message lines run parallel to the snapshots, so the position found here also picks the
  // snapshot to check the list in.
  const auto shown =
      std::find(lines.begin(), lines.end(), "ZEBMKT2 is not built yet.  Press any key...");
  ASSERT_NE(shown, lines.end());
  // The list is back behind the message.
  EXPECT_NE(console.Reads()[shown - lines.begin()].Text(4, 0, 80).find("2024-101"),
            std::string::npos);
}

TEST_F(FormsScreenTest, WhatAModuleWroteIsShownWhenItEnds) {
  runner_.output = "error on reading \"INITFILE\". Program terminated\n";
  RecordingConsole& one = Run("{F5}x{Esc}");
  // The compared part is 9 characters of program name, colon and blank plus the 47 of the line
  // itself.
  EXPECT_EQ(one.MessageLines()[1].substr(0, 56),
            "ZEBLASR: error on reading \"INITFILE\". Program terminated");
  EXPECT_NE(one.Reads()[1].Text(4, 0, 80).find("2024-101"), std::string::npos);

  // Three lines, one more than a message row can take even without the second, so the window is
  // used. They also cover both line endings and an escape character, which is shown as a blank.
  runner_.output = "File \"INITFILE\")not found program terminated.\r\n/data/ZEBINIT.DAT\n\x1B[2J\n";
  Run("{F5}x{Esc}");
  EXPECT_TRUE(Showed("ZEBLASR ended with:"));
  EXPECT_TRUE(Showed("File \"INITFILE\")not found program terminated."));
  EXPECT_TRUE(Showed("/data/ZEBINIT.DAT"));
  EXPECT_TRUE(Showed(" [2J"));  // the escape is no command to the terminal
  EXPECT_TRUE(Showed("Press any key..."));
  // The window closes on the key and the list is back.
  EXPECT_NE(console_->Reads().back().Text(4, 0, 80).find("2024-101"), std::string::npos);
  // Row 7 is where the window put its first line, so equality with the first snapshot shows that
  // the covered text came back.
  EXPECT_EQ(console_->Reads().back().Text(7, 3, 20), console_->Reads()[0].Text(7, 3, 20));
}

// Printing the comments (F4) ends the module at once: its line saying where
// the job went stays on row 24 of the list, as the other print jobs leave
// theirs, with no key to press.
TEST_F(FormsScreenTest, PrintCommentsEndsWithWhereTheJobWent) {
  runner_.output = "Printed to PRN.OUT\n";
  RecordingConsole& console = Run("{F4}{Esc}");
  ASSERT_GE(console.Reads().size(), 2u);
  EXPECT_EQ(console.Reads()[1].Text(24, 0, 18), "Printed to PRN.OUT");
  // One read for F4 and one for Esc; a prompt would have added a third.
  EXPECT_EQ(console.Reads().size(), 2u) << "no key waited for";
  EXPECT_FALSE(Showed("Press any key"));
}

TEST_F(FormsScreenTest, AReportTooLongForTheLineKeepsItsPrompt) {
  runner_.fail_with = "ZEBMKT2 is not built yet: there is no program ZEBMKT2 in /home/" +
                      std::string(60, 'd') + ".";
  RecordingConsole& console = Run("{F2}x");
  const std::vector<std::string> lines = console.MessageLines();
  const auto shown = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("ZEBMKT2 is not built yet: there is no program ZEBMKT2 in /h");
  });
  ASSERT_NE(shown, lines.end());
  // The prompt with its two blanks takes 18 of the 80 columns, leaving 62: 59 characters of the
  // text and the three dots.
  EXPECT_TRUE(shown->ends_with("in /h...  Press any key...")) << *shown;
  EXPECT_EQ(shown->size(), 80u);
}

TEST_F(FormsScreenTest, PrinterSetupMenuOpensTheChosenSetup) {
  // The "a" picks Addendums, index 3 of the setups, whose id is ADDENDUM; the Esc is for the setup
  // screen.
  Run("{F6}a{Esc}");
  EXPECT_TRUE(Showed("PRINTER SETUP"));
  EXPECT_TRUE(Showed("ADDENDUM"));
  EXPECT_TRUE(fs::exists("ZEBPSU.DAT"));
  EXPECT_TRUE(runner_.commands.empty());
}

TEST_F(FormsScreenTest, EmptyDirectorySaysSo) {
  fs::remove("R1.RPT");
  fs::remove("R2.RPT");
  RecordingConsole& console = Run("{F5}x");
  EXPECT_TRUE(Showed("No reports (*.RPT) in this directory."));
  // F5 stops at the missing report, before any command is issued.
  EXPECT_TRUE(runner_.commands.empty());
  EXPECT_NE(console.MessageLines()[1].find("no report"), std::string::npos);
}

}  // namespace
}  // namespace zeb
