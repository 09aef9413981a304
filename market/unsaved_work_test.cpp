#include "market/unsaved_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "market/market_test_support.h"
#include "market/report/market_report.h"
#include "market/report/recovery_file.h"
#include "market/report/stations_test_support.h"
#include "platform/console/hanging_up_console.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using report::Page1Column;

class UnsavedWorkTest : public testing::MarketModuleTest {
 protected:
  // A run, in a process of its own, whose terminal goes away after `script`.
  void HangUpAfter(const std::string& script) {
    const pid_t station = testing::Spawn([&] {
      make_console_ = [](std::string_view keys) { return std::make_unique<HangingUpConsole>(keys); };
      Run(script);
      return 9;  // the terminal never went away
    });
    ASSERT_EQ(testing::ExitCode(station), 0);
  }
  // Two stations on the report at once (the second loads while the first
  // waits after its load), whose terminals go away after their scripts:
  // the first writes its file, then the second.
  void BothHangUp(const std::string& first, const std::string& second) {
    testing::Baton first_loaded, second_loaded, first_gone;
    const auto station = [&](const std::string& script, std::function<void()> after_load,
                             std::function<void()> before_hangup) {
      return testing::Spawn([&, after_load, before_hangup] {
        make_console_ = [&, before_hangup](std::string_view keys) {
          auto console = std::make_unique<HangingUpConsole>(keys);
          console->before_hangup = before_hangup;
          return console;
        };
        Run(script, "1", false, after_load);
        return 9;
      });
    };
    const pid_t a = station(first, [&] {
      first_loaded.Pass();
      second_loaded.WaitFor(10000);
    }, {});
    first_loaded.WaitFor(10000);
    const pid_t b = station(second, [&] { second_loaded.Pass(); }, [&] { first_gone.WaitFor(10000); });
    ASSERT_EQ(testing::ExitCode(a), 0);
    first_gone.Pass();
    ASSERT_EQ(testing::ExitCode(b), 0);
  }
  // The lines of row 24 that asked or said something about the file.
  std::vector<std::string> About(const RecordingConsole& console) {
    std::vector<std::string> lines;
    for (const std::string& line : console.MessageLines())
      if (line.find("R.MKR") != std::string::npos || line.starts_with("Unsaved changes from") ||
          line.starts_with("Saved again since"))
        lines.push_back(line);
    return lines;
  }
  std::string Notes() { return std::string(TextOf(module_->session().market_notes)); }
  std::string Additional() { return std::string(TextOf(module_->session().additional_comments)); }
};

bool IsQuestion(const std::string& line) {
  return line.starts_with("Unsaved changes from ") &&
         line.ends_with(" were kept. Restore them? (Y/N)");
}

// A hang-up in the middle of typing, on each kind of page: the next start
// asks, and Y puts exactly what was typed back as unsaved work, which the
// save questions then store.
TEST_F(UnsavedWorkTest, HangupInEachPageKindIsRestoredAsTyped) {
  struct Case {
    const char* page;
    bool laser;
    const char* keys;  // ends in the middle of a field
    const char* save;  // the save at the end of the restored run
  };
  const Case kCases[] = {
      {"grid", false, "12 Elm St{Down}{Down}{Down}98,5", "{Esc}NY"},
      {"summary", false, "{PgDn}{PgDn}Typed on the summary", "{Esc}Y"},
      {"comments on market", true, "{PgDn}{PgDn}Typed on the comment page", "{Esc}Y"},
      {"additional comments", true, "{PgDn}{PgDn}{PgDn}More typed", "{Esc}Y"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.page);
    fs::remove("ADDM.DAT");
    if (c.laser) Laser();
    HangUpAfter(c.keys);
    ASSERT_TRUE(fs::exists("R.MKR"));
    Stored();
    EXPECT_EQ(stored_status_, kKeyNotFound);  // the hang-up stored nothing

    RecordingConsole& console = Run(std::string("Y") + c.save);
    const std::vector<std::string> about = About(console);
    ASSERT_EQ(about.size(), 1u);
    EXPECT_TRUE(IsQuestion(about[0])) << about[0];
    MarketTexts texts;
    const ReportBuffer stored = Stored(&texts);
    EXPECT_EQ(stored_status_, kOk);
    if (std::string_view(c.page) == "grid") {
      EXPECT_EQ(stored.View().Text(Page1Column(0).address1), "12 Elm St");
      EXPECT_EQ(stored.View().Text(Page1Column(0).sales_price), "98,5");
    } else if (std::string_view(c.page) == "additional comments") {
      EXPECT_EQ(texts.additional, "More typed");
    } else {
      EXPECT_EQ(texts.notes, std::string("Typed on the ") + (c.laser ? "comment page" : "summary"));
    }
    EXPECT_FALSE(fs::exists("R.MKR"));  // answered for: gone
    init_.PrinterEntries[0].Name = "Epson FX";
  }
}

TEST_F(UnsavedWorkTest, NoSetsTheFileAsideOnceAndNothingIsRestored) {
  HangUpAfter("12 Elm St");
  RecordingConsole& console = Run("N{Esc}");
  ASSERT_EQ(About(console).size(), 1u);
  EXPECT_EQ(Cell(Page1Column(0).address1), "");
  EXPECT_FALSE(fs::exists("R.MKR"));
  EXPECT_TRUE(fs::exists("R.MKR.old"));
  EXPECT_TRUE(About(Run("{Esc}")).empty());  // asked once only
  // Nothing unsaved when the terminal goes away: no file.
  HangUpAfter("{PgDn}");
  EXPECT_FALSE(fs::exists("R.MKR"));
}

TEST_F(UnsavedWorkTest, DamagedFileOrOneOfAnotherReportIsSaidAndNotApplied) {
  std::ofstream("R.MKR") << "ZEBRECOV but cut short";
  RecordingConsole& damaged = Run("x{Esc}");
  ASSERT_EQ(About(damaged).size(), 1u);
  EXPECT_EQ(About(damaged)[0], "R.MKR is damaged: moved to R.MKR.old.  Press any key...");
  EXPECT_TRUE(fs::exists("R.MKR.old"));

  HangUpAfter("12 Elm St");
  report_.View().SetText(report::kFileNumber, "456");  // the file now holds another report
  RecordingConsole& other = Run("x{Esc}");
  ASSERT_EQ(About(other).size(), 1u);
  EXPECT_EQ(About(other)[0],
            "R.MKR is of report 123, not this one: left alone.  Press any key...");
  EXPECT_EQ(Cell(Page1Column(0).address1), "");
  EXPECT_TRUE(fs::exists("R.MKR"));
}

// The work kept is older than a save of the report at another station:
// that is said before the question, and the restored work is merged with
// the other station's save when it is stored.
TEST_F(UnsavedWorkTest, FileOlderThanAnotherStationsSaveIsSaidAndMerged) {
  SaveComparables([](ReportView r) { r.SetText(Page1Column(0).address1, "4 Oak St"); });
  HangUpAfter("{Down}{Down}{Down}98,5");
  SaveAtAnotherStation([](ReportView r) { r.SetText(Page1Column(1).address1, "5 Oak St"); });
  RecordingConsole& console = Run("xY{Esc}Y");
  const std::vector<std::string> about = About(console);
  ASSERT_EQ(about.size(), 2u);
  EXPECT_EQ(about[0], "Saved again since: a save will ask where both changed a part.  Press any key...");
  EXPECT_TRUE(IsQuestion(about[1])) << about[1];
  const ReportBuffer stored = Stored();
  EXPECT_EQ(stored.View().Text(Page1Column(0).sales_price), "98,5");
  EXPECT_EQ(stored.View().Text(Page1Column(1).address1), "5 Oak St");
  EXPECT_EQ(stored.View().Text(Page1Column(0).address1), "4 Oak St");
}

// Two stations hang up on one report: the second's work goes beside the
// first's, both are offered, oldest first, and both put back; where both
// changed a comparable the user picks one (N keeps the earlier).
TEST_F(UnsavedWorkTest, TwoStationsHangingUpOnOneReportKeepBoth) {
  struct Case {
    const char* second;   // the second station's keys
    const char* restore;  // at the next start
    const char* address;  // comparable 4's stored address
    const char* notes;
    const char* question;  // where both changed a part
  };
  const Case kCases[] = {
      {"{PgDn}{PgDn}Typed on the summary", "YY{Esc}Y", "12 Elm St", "Typed on the summary", ""},
      {"14 Oak Rd", "YYN{Esc}Y", "12 Elm St", "",
       "COMP 4 kept earlier too: \"12 Elm St\". Keep the later \"14 Oak Rd\"? (Y/N) Y"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.second);
    fs::remove("ADDM.DAT");
    BothHangUp("12 Elm St", c.second);
    ASSERT_TRUE(fs::exists("R.MKR"));
    ASSERT_TRUE(fs::exists("R.MKR.2"));
    RecordingConsole& console = Run(c.restore);
    const std::vector<std::string> about = About(console);
    ASSERT_EQ(about.size(), 2u);
    EXPECT_TRUE(IsQuestion(about[0]) && IsQuestion(about[1]));
    const std::vector<std::string> lines = console.MessageLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.question), *c.question ? 1 : 0);
    MarketTexts texts;
    const ReportBuffer stored = Stored(&texts);
    EXPECT_EQ(stored.View().Text(Page1Column(0).address1), c.address);
    EXPECT_EQ(texts.notes, c.notes);
    EXPECT_FALSE(fs::exists("R.MKR"));
    EXPECT_FALSE(fs::exists("R.MKR.2"));
  }
}

// A console that lets another station act once, when `keys_left` keys are
// left.
class InterruptedConsole : public RecordingConsole {
 public:
  InterruptedConsole(std::string_view keys, size_t keys_left, std::function<void()> other)
      : RecordingConsole(keys), keys_left_(keys_left), other_(std::move(other)) {}
  Key ReadKey() override {
    if (other_ && KeysLeft() == keys_left_) std::exchange(other_, {})();
    return RecordingConsole::ReadKey();
  }

 private:
  size_t keys_left_;
  std::function<void()> other_;
};

// A station ends normally after putting work back: it removes the file it
// read, not one another station left under that name meanwhile (after N
// there set the first aside).
TEST_F(UnsavedWorkTest, NormalEndLeavesAnotherStationsNewFile) {
  HangUpAfter("12 Elm St");
  RecoveryFile theirs;
  ASSERT_EQ(ReadRecoveryFile("R.MKR", theirs), RecoveryRead::kOk);
  theirs.written += 60;
  const std::vector<uint8_t> bytes = EncodeRecoveryFile(theirs);
  make_console_ = [&](std::string_view keys) {
    return std::make_unique<InterruptedConsole>(keys, 2, [&] {
      fs::rename("R.MKR", "R.MKR.old");
      std::ofstream("R.MKR", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    });
  };
  Run("Y{Esc}Y");
  EXPECT_EQ(Stored().View().Text(Page1Column(0).address1), "12 Elm St");
  RecoveryFile left;
  ASSERT_EQ(ReadRecoveryFile("R.MKR", left), RecoveryRead::kOk);
  EXPECT_EQ(left.written, theirs.written);
}
}  // namespace
}  // namespace zeb
