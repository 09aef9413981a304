#include "comments/comments_module.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "comments/comments_test_support.h"
#include "comments/extended_comments_store.h"
#include "comments/neighborhood_comments.h"
#include "kit/services/init_settings.h"
#include "market/report/market_file.h"
#include "market/report/report_fields.h"
#include "market/report/stations_test_support.h"
#include "platform/console/hanging_up_console.h"
#include "platform/dos/printer_stream.h"
#include "platform/recordmgr/mounted_disk_test_support.h"

namespace zeb {
namespace {

class CommentsModuleTest : public testing::CommentsTest {
 protected:
  void SetUp() override {
    CommentsTest::SetUp();
    auto view = report_.View();
    view.SetText(report::kFileNumber, "123");
    view.SetText(report::kNeighborhoodName, "Oak Hills");
    view.SetText(report::kCostApproachLayout, "1");
    WriteReport();
  }
  void WriteReport() {
    std::ofstream out("report.img", std::ios::binary);
    out.write(reinterpret_cast<const char*>(report_.Bytes().data()), kReportSize);
  }
  std::string ReportFile() {
    std::ifstream in("report.img", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Runs the module with the arguments after the program name.
  void Run(std::vector<std::string> args, std::string_view keys) {
    Keys(keys);
    RunModule(args);
  }
  void RunModule(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"ZEBXCOM"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    module_ = std::make_unique<CommentsModule>(
        ParseCommentsCommandLine(int(argv.size()), argv.data()), false);
    module_->Run();
  }
  void Edit(std::string_view keys) { Run({"ZEB", "0", "5", "1", "13", "report.img"}, keys); }

  // Edits with the keys, in a process of its own, until the terminal goes.
  void HangUpAfter(std::string_view keys) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      HangingUpConsole console{keys};
      UseConsole(console);
      RunModule({"ZEB", "0", "5", "1", "13", "report.img"});
      ::_exit(1);  // the module ended by itself
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // Two stations editing the report at once, whose terminals go away
  // after their keys: the first writes its file, then the second.
  void BothHangUpAfter(std::string_view first, std::string_view second) {
    testing::Baton second_done, first_gone;
    const auto station = [&](std::string_view keys, std::function<void()> before_hangup) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        HangingUpConsole console{keys};
        console.before_hangup = before_hangup;
        UseConsole(console);
        RunModule({"ZEB", "0", "5", "1", "13", "report.img"});
        ::_exit(1);
      }
      return pid;
    };
    const pid_t a = station(first, [&] { second_done.WaitFor(10000); });
    const pid_t b = station(second, [&] {
      second_done.Pass();
      first_gone.WaitFor(10000);
    });
    int status = 0;
    ASSERT_EQ(::waitpid(a, &status, 0), a);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    first_gone.Pass();
    ASSERT_EQ(::waitpid(b, &status, 0), b);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  static std::string Kept() {
    std::ifstream in("report.XCR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::unique_ptr<CommentsModule> module_;
};

constexpr std::string_view kSaveQuestion = "Save Extended Comments? (Y/N) Y";
constexpr std::string_view kModifiedQuestion =
    "Comments have been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y";

TEST_F(CommentsModuleTest, TenTextsAndTheShortCommentsSurviveTheNextStart) {
  // Section 1 to 10 in turn; section 2 also stores its text for the
  // neighborhood; a short comment in section 3.
  std::string keys = "text 1{PgDn}text 2{PgDn}Y{Up}short 3{Down}text 3{PgDn}";
  // Sections 4 to 9 each end by going on to the next. Section 10 ends with Esc, and Enter takes
  // the save question's default, Y.
  for (int section = 4; section <= 10; ++section)
    keys += "text " + std::to_string(section) + (section < 10 ? "{PgDn}" : "{Esc}{Enter}");
  Edit(keys);
  EXPECT_TRUE(Asked("Save Extended Neighborhood Comments? (Y/N) Y"));
  EXPECT_TRUE(Asked(kSaveQuestion));
  EXPECT_FALSE(Asked(kModifiedQuestion));
  // 1899 is the report offset of section 3's short comment; the eight bytes are its seven
  // characters and the NUL.
  EXPECT_EQ(ReportFile().substr(1899, 8), std::string("short 3\0", 8));
  // The report holds layout "1", so section 7 has 550 - 50 = 500 characters.
  EXPECT_EQ(module_->session().layouts[6].report_length, 500);

  // The stored neighborhood text is checked at start, which always offers
  // a save.
  Edit("{Esc}NN");
  EXPECT_TRUE(Asked(kModifiedQuestion));
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(module_->session().extended[i], "text " + std::to_string(i + 1));
  }
  // The file number "123" is right-aligned in the 9-character key, with six blanks before it.
  EXPECT_EQ(module_->session().file_number, "      123");
  EXPECT_EQ(ReportFile().substr(1899, 8), std::string("short 3\0", 8));
}

TEST_F(CommentsModuleTest, EscWithNothingChangedAsksNothing) {
  Edit("{Esc}");
  EXPECT_FALSE(Asked(kSaveQuestion));
  EXPECT_FALSE(Asked(kModifiedQuestion));
  EXPECT_EQ(console().KeysLeft(), 0u);
}

TEST_F(CommentsModuleTest, NeighborhoodQuestionOnlyForAChangeInItsSection) {
  // Section 2 is only passed through, so its question must not appear although section 1 was
  // changed. N refuses the save on leaving, Y accepts the second offer, and Enter answers the save
  // question that follows it.
  Edit("legal{PgDn}{PgDn}{Esc}NY{Enter}");
  EXPECT_FALSE(Asked("Save Extended Neighborhood Comments?"));
  EXPECT_TRUE(Asked(kModifiedQuestion));
  ExtendedCommentTexts stored;
  EXPECT_EQ(LoadExtendedComments("      123", stored), kOk);  // saved at the second offer
  EXPECT_EQ(stored[0], "legal");
}

TEST_F(CommentsModuleTest, SectionLoopWrapsAtBothEnds) {
  struct Case {
    const char* page;
    const char* field;
    const char* keys;
    const char* heading;  // of the last screen shown
  };
  // The four starts go 1 to 0 and so 10; 0 and so 10; 10 to 11 and so 1; and 7, 8, 7, 6 with no
  // wrap.
  constexpr Case kCases[] = {
      {"1", "13", "{PgUp}{Esc}", "COMMENTS ON FINAL RECONCILIATION: "},
      {"6", "3", "{Esc}", "COMMENTS ON FINAL RECONCILIATION: "},
      {"11", "9", "{PgDn}{Esc}", "LEGAL DESCRIPTION: "},
      {"7", "38", "{PgDn}{PgUp}{PgUp}{Esc}", "COMMENTS ON GENERAL MARKET CONDITIONS: "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Run({"ZEB", "0", "5", c.page, c.field, "report.img"}, c.keys);
    const size_t last = console().Shots() - 1;
    // The heading stands one row above the text, and the session still holds the section that was
    // left, so its layout gives the row.
    const int row = module_->session().Layout().text_row - 1;
    EXPECT_EQ(console().ShotText(last, row, 0, int(std::strlen(c.heading))), c.heading);
  }
}

TEST_F(CommentsModuleTest, RefusedSaveIsOfferedAgainBeforeTheEnd) {
  Edit("abc{Esc}NYY");
  EXPECT_TRUE(Asked(kSaveQuestion));
  EXPECT_TRUE(Asked(kModifiedQuestion));
  ExtendedCommentTexts stored;
  EXPECT_EQ(LoadExtendedComments("      123", stored), kOk);
  EXPECT_EQ(stored[0], "abc");

  // Both offers are refused this time, so the record must still hold the text of the first run.
  Edit("more{Esc}NN");
  EXPECT_EQ(LoadExtendedComments("      123", stored), kOk);
  EXPECT_EQ(stored[0], "abc");
}

TEST_F(CommentsModuleTest, NextReportInTheNeighborhoodTakesTheStoredTextOver) {
  Edit("{PgDn}Our neighborhood.{Esc}YY");
  // Another report, same neighborhood, no extended comments yet.
  report_.View().SetText(report::kFileNumber, "456");
  WriteReport();
  // The start-up fills the empty section 2 before its screen opens, so the neighborhood question
  // is not asked, and the single Y answers the question about saving the report's comments.
  Run({"ZEB", "0", "5", "2", "88", "report.img"}, "{Esc}Y");
  EXPECT_EQ(module_->session().extended[1], "Our neighborhood.");
  EXPECT_TRUE(Asked(kSaveQuestion));  // taking it over is a change to save
  ExtendedCommentTexts stored;
  EXPECT_EQ(LoadExtendedComments("      456", stored), kOk);
  EXPECT_EQ(stored[1], "Our neighborhood.");
}

TEST_F(CommentsModuleTest, PrintModePrintsOnlyStoredComments) {
  ScopedPrinterCapture capture;
  Run({"ZEB", "0", "6", "1", "13", "report.img", "1"}, "");
  EXPECT_EQ(capture.Bytes(), "");  // no record

  ExtendedCommentTexts texts;
  ASSERT_EQ(testing::SaveAsStation("      123", texts), kOk);
  Run({"ZEB", "0", "6", "1", "13", "report.img", "1"}, "");
  EXPECT_EQ(capture.Bytes(), "");  // only empty comments: nothing stored either

  texts[2] = "Site text.";
  ASSERT_EQ(testing::SaveAsStation("      123", texts), kOk);
  report_.View().SetText(report::kCaseNumberText, "Loan #A77");
  WriteReport();
  // The module ends at once: it tells the forms program where the job went.
  ::testing::internal::CaptureStdout();
  Run({"ZEB", "0", "6", "1", "13", "report.img", "1"}, "");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Printed to PRN\n");
  EXPECT_NE(capture.Bytes().find("File No. A77\r\n"), std::string::npos);
  EXPECT_NE(capture.Bytes().find("SITE COMMENTS: \r\nSite text.\r\n"), std::string::npos);

  init_settings().PrinterEntries[0].Name = "HP LASERJET";
  const size_t before = capture.Bytes().size();
  ::testing::internal::CaptureStdout();
  Run({"ZEB", "0", "6", "1", "13", "report.img", "0"}, "");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Printed to PRN\n");
  const std::string laser = capture.Bytes().substr(before);
  EXPECT_NE(laser.find("\x1B&a740VA77"), std::string::npos);
  EXPECT_NE(laser.find("SITE COMMENTS: \x1B(9210X"), std::string::npos);
}

// Reading and printing need no right to write: only what would be written
// is refused, and the user is told why.
// The notice after a failed load fits row 24 whole: its point (a save
// keeps the stored texts) is not cut off by the key prompt.
TEST_F(CommentsModuleTest, AFailedLoadSaysWholeThatASaveKeepsTheStoredTexts) {
  std::ofstream("ADDM.DAT") << std::string(4096, 'x');
  Edit("{Esc}{Esc}{Esc}{Esc}NN");
  bool said = false;
  for (const std::string& line : console().MessageLines())
    said = said || line.find(": a save keeps them.  Press any key...") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(CommentsModuleTest, AReadOnlyDataDirectoryIsShownAndPrinted) {
  zeb::testing::MountedDisk disk(1024 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
  std::filesystem::current_path(disk.dir());
  WriteReport();
  ExtendedCommentTexts texts;
  texts[2] = "Site text.";
  ASSERT_EQ(testing::SaveAsStation("      123", texts), kOk);
  ASSERT_TRUE(disk.MakeReadOnly());
  const std::string before = ReportFile();

  Edit("x{PgDn}{PgDn}{Up}short{Esc}xYxxxN");
  EXPECT_TRUE(Asked("report.img: on a read-only disk.  Press any key..."));
  // Nothing is refused before a write: no neighborhood file is made there,
  // and the store is read without asking to write it.
  EXPECT_EQ(console().MessageLines().at(1).substr(0, 12), "F2-Clipboard");
  EXPECT_TRUE(Asked("NOT saved: report.img: on a read-only disk.  Press any key..."));
  EXPECT_EQ(module_->session().extended[2], "Site text.");
  EXPECT_TRUE(Asked("ADDM.DAT: The file may not be written"));
  EXPECT_TRUE(Asked("Extended Comments NOT saved (error 46)"));
  EXPECT_EQ(ReportFile(), before);

  ScopedPrinterCapture capture;
  Run({"ZEB", "0", "6", "1", "13", "report.img", "1"}, "");
  EXPECT_NE(capture.Bytes().find("SITE COMMENTS: \r\nSite text.\r\n"), std::string::npos);
  std::filesystem::current_path(dir_);
}

// A full disk at the start costs one line (one key), which says what it
// means for the session: whether the stored texts could be read (the store
// is read when another station holds it open) and that nothing can be
// saved; then the first screen comes up, and a save still says why it
// fails. Printing says in the same one line why nothing is printed.
TEST_F(CommentsModuleTest, AFullDiskAtTheStartIsSaidInOneLine) {
  const struct {
    bool held_open;  // by another station while the module starts
    std::string mode, line;
  } cases[] = {
      {false, "5", "Disk full: stored texts not read; no save until there is room."},
      {true, "5", "Disk full: nothing can be saved until there is room on it."},
      {false, "6", "Disk full: stored comments cannot be read until there is room."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    zeb::testing::MountedDisk disk(1024 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
    if (testing::ClusterDir() != nullptr) GTEST_SKIP() << "the store is on the server";
    std::filesystem::current_path(disk.dir());
    WriteReport();
    ExtendedCommentTexts texts;
    texts[2] = "Site text.";
    ASSERT_EQ(testing::SaveAsStation("      123", texts), kOk);
    testing::Baton opened, done;
    pid_t station = -1;
    if (c.held_open) {
      station = testing::Spawn([&] {
        BtrieveFile file;
        if (OpenMarketFile(file, kOpenNormal) != kOk) return 1;
        opened.Pass();
        done.Wait();
        return 0;
      });
      ASSERT_TRUE(opened.WaitFor(10000));
    }
    disk.Fill();
    Run({"ZEB", "0", c.mode, "1", "13", "report.img", "1"}, "xtyped{Esc}{Enter}xxxN");
    done.Pass();
    if (c.held_open) {
      EXPECT_EQ(testing::ExitCode(station), 0);
    }
    std::filesystem::current_path(dir_);
    const std::vector<std::string> lines = console().MessageLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.line + "  Press any key...");
    if (c.mode == "6") {
      EXPECT_EQ(lines.size(), 1u);
      continue;
    }
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 12), "F2-Clipboard");
    EXPECT_EQ(module_->session().loaded[2], c.held_open ? "Site text." : "");
    EXPECT_TRUE(Asked("Error on Btrieve Call error code = 18."));
    EXPECT_TRUE(Asked("Extended Comments NOT saved (error 18)"));
  }
}

// A data directory that cannot be written and holds no ADDM.DAT (a
// read-only disk where the test may mount one, else a directory without
// the write right): the start says once why nothing can be saved (the
// report's own refusal when the report lies there too) and goes on to the
// first screen; the save is refused with the record manager's reason.
TEST_F(CommentsModuleTest, AStoreThatCannotBeMadeIsSaidOnceAndTheSaveIsRefused) {
  for (const bool report_there : {true, false}) {
    SCOPED_TRACE(report_there ? "the report there too" : "the report elsewhere");
    zeb::testing::MountedDisk disk(1024 * 1024);
    if (!disk.Mounted() && ::geteuid() == 0) GTEST_SKIP() << "root writes any directory: needs a mount";
    if (testing::ClusterDir() != nullptr) GTEST_SKIP() << "the store is on the server";
    const std::filesystem::path data = disk.Mounted() ? disk.dir() : dir_ / "data";
    std::filesystem::create_directories(data);
    const std::string report = report_there ? "report.img" : (dir_ / "report.img").string();
    if (report_there)
      std::filesystem::copy_file(dir_ / "report.img", data / report,
                                 std::filesystem::copy_options::overwrite_existing);
    if (disk.Mounted()) {
      ASSERT_TRUE(disk.MakeReadOnly());
    } else {
      ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
      if (report_there) {
        ASSERT_EQ(::chmod((data / report).c_str(), 0444), 0);
      }
    }
    std::filesystem::current_path(data);
    Run({"ZEB", "0", "5", "1", "13", report}, "xtyped{Esc}{Enter}xxxN");
    std::filesystem::current_path(dir_);
    ::chmod(data.c_str(), 0755);
    const std::vector<std::string> lines = console().MessageLines();
    const std::string why = disk.Mounted() ? "on a read-only disk" : "no permission to write it";
    const std::string said =
        report_there ? report + ": " + why : "Nothing can be stored: ADDM.DAT: " + why;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], said + ".  Press any key...");
    EXPECT_EQ(lines[1].substr(0, 12), "F2-Clipboard");
    EXPECT_TRUE(Asked("Error on Btrieve Call error code = 25."));
    EXPECT_TRUE(Asked("Extended Comments NOT saved (error 25)"));
    EXPECT_FALSE(std::filesystem::exists(data / "ADDM.DAT"));
  }
}

TEST_F(CommentsModuleTest, WrongStartsEndAtOnce) {
  // The product code is checked before the report is mapped. The key "x" here and below ends the
  // wait after each message.
  Run({"ZBB", "0", "5", "1", "13", "report.img"}, "x");
  EXPECT_EQ(console().ShotText(0, 0, 0, 7), "not ZEB");
  // Mode "7" is unknown, so the directory argument is shown as given.
  Run({"ZEB", "42", "7", "1", "13", "report.img"}, "x");
  EXPECT_EQ(console().ShotText(0, 0, 0, 2), "42");
  Run({"ZEB", "0", "5", "1", "13", "missing.img"}, "x");
  EXPECT_NE(console().ShotText(0, 24, 0, 80).find("missing.img"), std::string::npos);
}

constexpr std::string_view kRestoreQuestion = "were kept. Restore them? (Y/N)";

// The terminal goes away in the middle of an extended text, then of a
// short comment: nothing reaches the store or the report, the recovery
// file holds the typed texts, and Y at the next start puts back exactly
// what was typed, on the section where it was typed, to be saved as usual.
TEST_F(CommentsModuleTest, HangupKeepsTheTypedTextsAndYRestoresThem) {
  HangUpAfter("typed legal{PgDn}{Up}typed short");
  EXPECT_NE(Kept().find("typed legal"), std::string::npos);
  EXPECT_NE(Kept().find("typed short"), std::string::npos);
  ExtendedCommentTexts stored;
  EXPECT_EQ(LoadExtendedComments("      123", stored), kKeyNotFound);
  EXPECT_EQ(ReportFile().find("typed short"), std::string::npos);

  Edit("Y{PgDn}{Esc}{Enter}");
  EXPECT_TRUE(console().MessageLines().size() > 0);
  ASSERT_TRUE(Asked("Unsaved changes from "));
  EXPECT_NE(console().MessageLines()[0].find(kRestoreQuestion), std::string::npos);
  EXPECT_EQ(console().ShotText(1, 0, 0, 11), "typed short");   // section 2, as left
  EXPECT_EQ(ReportFile().substr(1035, 12), std::string("typed short\0", 12));
  EXPECT_TRUE(Asked(kSaveQuestion));
  ASSERT_EQ(LoadExtendedComments("      123", stored), kOk);
  EXPECT_EQ(stored[0], "typed legal");
  EXPECT_FALSE(std::filesystem::exists("report.XCR"));
}

// A hang-up before anything was typed keeps nothing, also when the start
// took the stored neighborhood comment over (the next start does again).
TEST_F(CommentsModuleTest, HangupWithNothingTypedKeepsNothing) {
  StoreNeighborhood("Oak Hills", "Stored neighborhood.", "");
  HangUpAfter("");
  EXPECT_FALSE(std::filesystem::exists("report.XCR"));
  HangUpAfter("x");
  EXPECT_TRUE(std::filesystem::exists("report.XCR"));
}

// A hang-up while the line editor holds a text longer than its field (a
// cost approach comment stored under a roomier layout) keeps all of it.
TEST_F(CommentsModuleTest, HangupKeepsTheTailTheEditorHoldsBack) {
  ExtendedCommentTexts texts;
  texts[6] = std::string(1300, 'c');  // this report's layout gives section 7 1200
  ASSERT_EQ(testing::SaveAsStation("      123", texts), kOk);
  HangUpAfter("{PgUp}{PgUp}{PgUp}{PgUp}X");
  Edit("Y{Esc}NN");
  EXPECT_EQ(module_->session().extended[6], "X" + std::string(1299, 'c'));
}

// N keeps the file aside once; a damaged file and one of another report
// are said in plain words and never restored.
TEST_F(CommentsModuleTest, KeptWorkNotRestoredUnlessAsked) {
  HangUpAfter("typed legal");
  Edit("N{Esc}");
  EXPECT_EQ(module_->session().extended[0], "");
  EXPECT_FALSE(std::filesystem::exists("report.XCR"));
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(std::ifstream("report.XCR.old").rdbuf()), {}).find("typed legal"),
            std::string::npos);

  std::ofstream("report.XCR") << "ZEBRECOV but cut short";
  Edit("x{Esc}{Esc}");
  EXPECT_TRUE(Asked("report.XCR is damaged: moved to report.XCR.old."));
  EXPECT_FALSE(Asked("Unsaved changes from "));

  HangUpAfter("typed legal");
  report_.View().SetText(report::kFileNumber, "999");
  WriteReport();
  Edit("x{Esc}");
  EXPECT_TRUE(Asked("report.XCR is of report 123, not this one: left alone."));
  EXPECT_FALSE(Asked("Unsaved changes from "));
  EXPECT_TRUE(std::filesystem::exists("report.XCR"));
}

// Another station saved the report's comments after the work was kept:
// that is said before the question, and the restored work is merged with
// that save, not written over it.
TEST_F(CommentsModuleTest, KeptWorkOlderThanAnotherStationsSaveIsMerged) {
  HangUpAfter("typed legal");
  ExtendedCommentTexts theirs;
  theirs[2] = "their site";
  ASSERT_EQ(testing::SaveAsStation("      123", theirs), kOk);
  Edit("x{Enter}Y{Esc}{Enter}");
  EXPECT_TRUE(Asked("Saved again since: a save will ask where both changed a text."));
  ExtendedCommentTexts stored;
  ASSERT_EQ(LoadExtendedComments("      123", stored), kOk);
  EXPECT_EQ(stored[0], "typed legal");
  EXPECT_EQ(stored[2], "their site");
}

// Two stations hang up on one report: both files are kept (the second
// beside the first), both offered at the next start and both put back;
// where both typed in one text the user picks one (N: the earlier).
TEST_F(CommentsModuleTest, TwoStationsHangingUpOnOneReportKeepBoth) {
  struct Case {
    const char* second;
    const char* restore;
    const char* legal;  // stored
    const char* site;
  };
  const Case kCases[] = {
      {"{PgDn}{PgDn}typed site", "YY{Esc}{Enter}", "typed legal", "typed site"},
      {"other legal", "YYN{Esc}{Enter}", "typed legal", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.second);
    ASSERT_EQ(testing::SaveAsStation("      123", {}), kOk);  // none stored
    BothHangUpAfter("typed legal", c.second);
    ASSERT_NE(Kept().find("typed legal"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists("report.XCR.2"));
    Edit(c.restore);
    std::vector<std::string> questions;
    for (const std::string& line : console().MessageLines())
      if (line.find(kRestoreQuestion) != std::string::npos) questions.push_back(line);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(Asked("Keep the later kept text instead of the earlier one? (Y/N) Y"), *c.site == '\0');
    ExtendedCommentTexts stored;
    ASSERT_EQ(LoadExtendedComments("      123", stored), kOk);
    EXPECT_EQ(stored[0], c.legal);
    EXPECT_EQ(stored[2], c.site);
    EXPECT_FALSE(std::filesystem::exists("report.XCR"));
    EXPECT_FALSE(std::filesystem::exists("report.XCR.2"));
  }
}

TEST(LaserFormEntryTest, LaserInTheFirstEntryNameInAnyCase) {
  struct Case {
    const char* name;
    bool laser;
  };
  constexpr Case kCases[] = {
      {"HP LaserJet III", true}, {"HP LASERJET III", true}, {"Epson FX", false}, {"", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    init_settings().PrinterEntries[0].Name = c.name;
    EXPECT_EQ(LaserFormEntry(), c.laser);
  }
  // This test has no fixture to reset the settings, so the name set last would otherwise stay for
  // later tests.
  ResetInitSettings();
}

}  // namespace
}  // namespace zeb
