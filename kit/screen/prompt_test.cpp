/*
 * Checks the message-line routines with scripted keys: which keys answer, what the screen shows at
 * each read and whether the covered cells come back. AskKey, AskSaveChanges and ShowMessageLine
 * restore what they cover, so their pictures are taken from the recorded snapshots; ShowNoMemory
 * leaves its line, which can be read afterwards too. Tests with a table of scripts build and fill
 * a console for each case, while the others use the fixture's console_ and before_.
 */
#include "kit/screen/prompt.h"

#include <gtest/gtest.h>

#include "kit/screen/screen_test_support.h"

namespace zeb {
namespace {

// 25 characters, the last of which is the default that Enter gives.
constexpr std::string_view kPrintPrompt = "Print to Screen ? (Y/N) Y";

using PromptTest = testing::PatternScreenTest;

TEST_F(PromptTest, AskKeyAnswers) {
  struct Case {
    std::string_view keys;
    Key answer;
    int beeps;
  };
  // Extended keys pass in silence and wrong characters ring the bell, so the last script beeps for
  // x and q but not for Alt-F2 or Down.
  constexpr Case kCases[] = {
      {"{Enter}", 'Y', 0},  {"n", 'N', 0},     {"Y", 'Y', 0},
      {"x{Enter}", 'Y', 1}, {"{F1}n", 'N', 0}, {"{Alt-F2}{Down}xqy", 'Y', 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    RecordingConsole console(c.keys);
    UseConsole(console);
    console.FillWithPattern();
    const std::vector<uint8_t> before = console.AllCells();
    EXPECT_EQ(AskKey(kPrintPrompt, 0x4F, "YN"), c.answer);
    EXPECT_EQ(console.Beeps(), c.beeps);
    EXPECT_EQ(console.KeysLeft(), 0u);
    EXPECT_EQ(console.AllCells(), before);
  }
}

TEST_F(PromptTest, AskKeyShowsThePromptWithTheCursorOnTheDefault) {
  console_.Type("{F1}x{Enter}");
  AskKey(kPrintPrompt, 0x4F, "YN");
  // F1 and x do not answer, so the prompt and cursor must stand unchanged at all three reads.
  ASSERT_EQ(console_.Reads().size(), 3u);
  for (const RecordingConsole::Snapshot& shot : console_.Reads()) {
    EXPECT_EQ(shot.Bytes(24, 0, 80), std::string(kPrintPrompt) + std::string(55, ' '));
    EXPECT_EQ(shot.Attr(24, 0), 0x4F);
    EXPECT_EQ(shot.Attr(24, 79), 0x4F);
    EXPECT_EQ(shot.cursor_row, 24);
    EXPECT_EQ(shot.cursor_col, 24);
    EXPECT_EQ(shot.Bytes(23, 0, 80), console_.Bytes(23, 0, 80));
  }
}

TEST_F(PromptTest, AcknowledgeOnlyWarningEndsWithEnterOrEsc) {
  constexpr std::string_view kWarning = "Value out of range.";
  // One script serves two calls: Enter ends the first with the full stop, then y rings the bell
  // and Esc ends the second.
  console_.Type("{Enter}y{Esc}");
  EXPECT_EQ(AskKey(kWarning, 0x70, "\x1B"), '.');
  EXPECT_EQ(AskKey(kWarning, 0x70, "\x1B"), kEsc);
  EXPECT_EQ(console_.Beeps(), 1);
  EXPECT_EQ(console_.AllCells(), before_);
}

TEST_F(PromptTest, AskKeyWithEmptyTextWaitsForAnAcceptedKey) {
  // Enter has no default to give here, so the prompt waits on and takes a as A.
  console_.Type("{Enter}a");
  EXPECT_EQ(AskKey("", 0x4F, "A"), 'A');
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(console_.AllCells(), before_);
}

TEST_F(PromptTest, SaveChangesAnswersOnlyToYOrN) {
  struct Case {
    std::string_view keys;
    int answer;
    size_t reads;
  };
  // Each key costs one read, so five reads show that Enter, Esc, x and F1 were all passed over
  // before n.
  constexpr Case kCases[] = {
      {"y", 1, 1}, {"N", 0, 1}, {"{Enter}{Esc}x{F1}n", 0, 5}, {"{Esc}Y", 1, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    RecordingConsole console(c.keys);
    UseConsole(console);
    console.FillWithPattern();
    const std::vector<uint8_t> before = console.AllCells();
    EXPECT_EQ(AskSaveChanges(11, 27, 0x30, 0x4F), c.answer);
    EXPECT_EQ(console.Reads().size(), c.reads);
    EXPECT_EQ(console.AllCells(), before);
  }
}

TEST_F(PromptTest, SaveChangesBox) {
  console_.Type("n");
  AskSaveChanges(11, 27, 0x30, 0x4F);
  ASSERT_EQ(console_.Reads().size(), 1u);
  const RecordingConsole::Snapshot& shot = console_.Reads()[0];
  // The interior is at row 11, column 27, so the frame starts at row 10, column 26, and is 21 + 2
  // cells wide.
  EXPECT_EQ(shot.Bytes(10, 26, 23), "\xC9" + std::string(21, '\xCD') + "\xBB");
  EXPECT_EQ(shot.Bytes(11, 26, 23), "\xBA Save Changes (Y/N)? \xBA");
  EXPECT_EQ(shot.Bytes(12, 26, 23), "\xC8" + std::string(21, '\xCD') + "\xBC");
  EXPECT_EQ(shot.Attr(10, 26), 0x30);
  EXPECT_EQ(shot.Attr(11, 26), 0x30);
  EXPECT_EQ(shot.Attr(11, 27), 0x4F);
  EXPECT_EQ(shot.Attr(11, 47), 0x4F);
  // The cell left of the frame must still hold the pattern.
  EXPECT_EQ(shot.Bytes(11, 25, 1), console_.Bytes(11, 25, 1));
  EXPECT_EQ(shot.cursor_row, 26);
}

TEST_F(PromptTest, NoMemoryNamesTheRoutineAndLeavesTheLine) {
  console_.Type("{F3}");
  EXPECT_EQ(ShowNoMemory("[RetrievePrinterSetup]"), kF3);
  std::string line = "Not enough memory [RetrievePrinterSetup]";
  line.resize(80, ' ');
  EXPECT_EQ(console_.Bytes(24, 0, 80), line);
  EXPECT_EQ(console_.Attr(24, 0), settings().InputAttr);
  EXPECT_EQ(console_.Attr(24, 79), settings().InputAttr);
  ASSERT_EQ(console_.Reads().size(), 1u);
  // The line is the same at the read and after the return, since this report does not restore the
  // row.
  EXPECT_EQ(console_.Reads()[0].Bytes(24, 0, 80), line);
}

TEST_F(PromptTest, MessageLineWaitsAndRestoresTheRow) {
  constexpr std::string_view kText = "Error on Btrieve Call error code = 12.  Press any key...";
  console_.Type("q");
  EXPECT_EQ(ShowMessageLine(kText, 0x70), 'q');
  ASSERT_EQ(console_.Reads().size(), 1u);
  EXPECT_EQ(console_.Reads()[0].Bytes(24, 0, 80), std::string(kText) + std::string(24, ' '));
  EXPECT_EQ(console_.Reads()[0].Attr(24, 79), 0x70);
  EXPECT_EQ(console_.AllCells(), before_);
}

TEST(FitMessageLineTest, LongTextKeepsItsPrompt) {
  const std::string kLong =
      "ZEBMKT2 is not built yet: there is no program ZEBMKT2 in "
      "/home/appraiser/work/zeb/build/bin.";
  struct Case {
    std::string text, shown;
  };
  // In the fourth case the prompt takes 28 columns, the gap 2 and the dots 3, which leaves 47 for
  // the message. The fifth has no prompt and keeps 77 characters before the dots. In the last the
  // text from the prompt on is 83 long, too much for the row, so a plain cut at 80 remains.
  const Case kCases[] = {
      {"Short.  Press any key...", "Short.  Press any key..."},
      {std::string(80, 'a'), std::string(80, 'a')},
      {kLong + "  Press any key...",
       "ZEBMKT2 is not built yet: there is no program ZEBMKT2 in /h...  Press any key..."},
      {std::string(70, 'b') + "    " + std::string(20, 'c') + "  Press any key to continue...",
       std::string(47, 'b') + "...  Press any key to continue..."},
      {kLong, kLong.substr(0, 77) + "..."},
      {std::string(100, 'd') + "Press any key" + std::string(70, '.'),
       std::string(100, 'd').substr(0, 80)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FitMessageLine(c.text), c.shown);
    EXPECT_LE(FitMessageLine(c.text).size(), 80u);
  }
}

TEST_F(PromptTest, LongMessageIsShortenedAndItsPromptShown) {
  console_.Type("q");
  EXPECT_EQ(ShowMessageLine(std::string(120, 'm') + ".  Press any key...", 0x70), 'q');
  ASSERT_EQ(console_.Reads().size(), 1u);
  // 59 is 80 less the 16 of the prompt, the gap of 2 and the 3 dots.
  EXPECT_EQ(console_.Reads()[0].Bytes(24, 0, 80), std::string(59, 'm') + "...  Press any key...");
  EXPECT_EQ(console_.AllCells(), before_);
}

}  // namespace
}  // namespace zeb
