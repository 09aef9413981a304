/*
 * Checks the comment listing in three stages: page counting, the five lines of a comment, and
 * whole runs of `PrintComments`. The first two need no comment file. The runs add comments, script
 * the keys before the call, then compare the screens recorded at key reads, or the captured
 * printer bytes. A script has to follow the order in which the listing reads keys: the questions,
 * one waiting key after a comment, then the pause of a full page.
 */
#include "kit/services/comment_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/comment_test_support.h"
#include "platform/dos/printer_stream.h"

namespace zeb {
namespace {

// The comments after which a page of that limit breaks, among the first n.
std::vector<int> BreaksAmong(int limit, int n) {
  ListingPage page(limit);
  std::vector<int> breaks;
  for (int i = 1; i <= n; ++i) {
    if (page.AddComment()) breaks.push_back(i);
  }
  return breaks;
}

TEST(ListingPageTest, TwelveOnPaperFourOnScreen) {
  // The count starts at 1 and grows by 5. On paper eleven comments give 56, not yet past the
  // limit, and the twelfth gives 61; on the screen the fourth gives 21 against 20. A break sets
  // the count back to 1, so the distance repeats.
  EXPECT_EQ(BreaksAmong(ListingPage::kPaperLimit, 30), (std::vector<int>{12, 24}));
  EXPECT_EQ(BreaksAmong(ListingPage::kScreenLimit, 9), (std::vector<int>{4, 8}));
}

TEST(ListingPageTest, EmptyOnlyAtTheStartOfAPage) {
  ListingPage page(ListingPage::kScreenLimit);
  EXPECT_TRUE(page.Empty());
  page.AddComment();
  EXPECT_FALSE(page.Empty());
  page.AddComment();
  page.AddComment();
  // The fourth comment resets the count as it fills the page, so the page is empty again at once.
  // `ListOnScreen` relies on this to skip its closing pause when the last comment has just caused
  // one.
  EXPECT_TRUE(page.AddComment());
  EXPECT_TRUE(page.Empty());
}

TEST(CommentListingLinesTest, TitleLineThenFourTextLines) {
  ResetSettings();
  CommentRecord c;
  c.SetKey(6, 2, 7);
  c.SetDescription("Typical wear");
  std::string text;
  // One character more than the 263 that a 300-byte record has room for (300 - 36 - 1), so
  // `SetText` drops the final blank.
  for (int i = 0; i < 12; ++i) text += "physical depreciation ";  // 264 characters
  c.SetText(text);
  const std::vector<std::string> lines = CommentListingLines(c);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "DEPRECIATION                    # 7   Desc > Typical wear");
  const std::string three = "physical depreciation physical depreciation physical depreciation ";
  EXPECT_EQ(lines[1], three + "physical");       // broken at the blank before column 79
  // 13 + 66 characters fill the 79 columns exactly, so the trailing blank stays on this line.
  EXPECT_EQ(lines[2], "depreciation " + three);  // the cut falls right after a blank
  EXPECT_EQ(lines[3], three + "physical");
  EXPECT_EQ(lines[4], "depreciation physical depreciation");  // the record's room ends here
}

TEST(CommentListingLinesTest, ShortTextAndUntitledPairKeepFiveLines) {
  ResetSettings();
  CommentRecord c;
  // Section 4 has no title, so 30 blanks stand in its place and the number keeps its column.
  c.SetKey(4, 1, 12);
  c.SetText("one line");
  const std::vector<std::string> lines = CommentListingLines(c);
  EXPECT_EQ(lines, (std::vector<std::string>{std::string(30, ' ') + "  #12   Desc > ", "one line",
                                             "", "", ""}));
}

class PrintCommentsTest : public testing::CommentLibraryTest {
 protected:
  // Comments 1 to n of (6, 1), and one of another field after them.
  void AddComments(int n) {
    for (int i = 1; i <= n; ++i) {
      Add(6, 1, i, "Desc " + std::to_string(i), "Text of comment " + std::to_string(i));
    }
    // This key sorts right after the last (6, 1) comment, so a listing of (6, 1) reads it next and
    // has to stop on the changed field.
    Add(6, 2, 1, "Other", "Depreciation text");
  }
};

TEST_F(PrintCommentsTest, ScreenPausesAfterEveryFourthComment) {
  AddComments(5);
  // Each comment reads a waiting key (Esc would stop); then the pauses.
  RecordingConsole& console = Keys("{Enter}abcd{Enter}e");
  // Row 3 lies within rows 0-22, which a listing of one field saves and restores.
  PutText(3, 0, 0x07, "the field screen");
  EXPECT_EQ(PrintComments(0, 6, 1), 1);

  const std::vector<std::string> lines = console.MessageLines();
  ASSERT_EQ(console.Shots(), 8u);  // the question, a key after each comment, two pauses
  EXPECT_EQ(lines[0], "Print to Screen ? (Y/N) Y");
  EXPECT_EQ(lines[5], "Press any key to continue...");
  EXPECT_EQ(console.ShotText(5, 0, 0, 51), "ADDITIONAL FEATURES             # 1   Desc > Desc 1");
  EXPECT_EQ(console.ShotText(5, 1, 0, 17), "Text of comment 1");
  // Three comments of five lines come before it, so the fourth starts on row 15.
  EXPECT_EQ(console.ShotText(5, 15, 0, 51), "ADDITIONAL FEATURES             # 4   Desc > Desc 4");
  EXPECT_EQ(console.ShotAttr(5, 15, 0), settings().TitleAttr);
  // The next page starts on a cleared screen; the listing ends with a pause.
  EXPECT_EQ(console.ShotText(6, 0, 0, 51), "ADDITIONAL FEATURES             # 5   Desc > Desc 5");
  // Comment 2 stood on this row of the first page.
  EXPECT_EQ(console.ShotText(6, 5, 0, 80), std::string(80, ' '));
  EXPECT_EQ(lines[7], "Press any key to continue...");
  // The other field is not listed, and the screen is put back.
  EXPECT_EQ(console.Text(3, 0, 16), "the field screen");
}

TEST_F(PrintCommentsTest, EscAtAPauseStopsTheListing) {
  AddComments(6);
  RecordingConsole& console = Keys("{Enter}abcd{Esc}");
  EXPECT_EQ(PrintComments(1, 0, 0), 1);
  // The question, four comment keys and the pause make six. The page count was reset before the
  // pause, so leaving there finds an empty page and adds no closing pause.
  EXPECT_EQ(console.Shots(), 6u);  // no page after the pause, no final pause
  // Listing everything leaves the last page on the screen.
  EXPECT_EQ(console.Text(0, 0, 20), "ADDITIONAL FEATURES ");
}

TEST_F(PrintCommentsTest, CommentsWithoutTextAreLeftOut) {
  Add(6, 1, 1, "Empty", "");
  Add(6, 1, 2, "Full", "Has text");
  Add(6, 1, 3, "Empty too", "");
  Add(6, 1, 4, "Last", "Also text");
  // With no key waiting after a comment, none is read there, so shot 1 is already the closing
  // pause with both comments on the screen.
  RecordingConsole& console = Keys("{Enter}");
  PrintComments(0, 6, 1);
  EXPECT_EQ(console.ShotText(1, 0, 0, 49), "ADDITIONAL FEATURES             # 2   Desc > Full");
  EXPECT_EQ(console.ShotText(1, 5, 0, 49), "ADDITIONAL FEATURES             # 4   Desc > Last");
  EXPECT_EQ(console.ShotText(1, 10, 0, 10), std::string(10, ' '));
}

TEST_F(PrintCommentsTest, PaperGetsTheListingWithSixLineEndsAfterEveryTwelfth) {
  AddComments(13);
  ScopedPrinterCapture printer;
  // "n" declines the screen, and Enter takes the Y offered at "Begin Print?".
  Keys("n{Enter}");
  EXPECT_EQ(PrintComments(0, 6, 1), 1);

  const std::string& out = printer.Bytes();
  EXPECT_TRUE(
      out.starts_with("ADDITIONAL FEATURES             # 1   Desc > Desc 1\r\n"
                      "Text of comment 1\r\n\r\n\r\n\r\n"));
  const std::string feed = "\r\n\r\n\r\n\r\n\r\n\r\n";
  const std::string twelfth = "Text of comment 12\r\n\r\n\r\n\r\n";
  const size_t at = out.find(twelfth);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(out.substr(at + twelfth.size(), feed.size() + 20), feed + "ADDITIONAL FEATURES ");
  size_t line_ends = 0;
  for (size_t p = out.find("\r\n"); p != std::string::npos; p = out.find("\r\n", p + 2))
    ++line_ends;
  // 65 lines for the comments plus one feed of six, 71 in all; the thirteenth comment does not
  // fill its page, so no feed follows it.
  EXPECT_EQ(line_ends, 13u * 5 + 6);
  EXPECT_TRUE(out.ends_with("Text of comment 13\r\n\r\n\r\n\r\n"));
  EXPECT_EQ(out.find("Depreciation"), std::string::npos);
}

TEST_F(PrintCommentsTest, EscOrNoAtTheQuestionsPrintsNothing) {
  AddComments(2);
  struct Case {
    std::string_view keys;
    std::string_view what;
  };
  constexpr Case kCases[] = {{"{Esc}", "Esc at Print to Screen"},
                             {"n{Esc}", "Esc at Begin Print"},
                             {"nn", "N at Begin Print"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case keeps the output of one from showing up in the next.
    ScopedPrinterCapture printer;
    Keys(c.keys);
    EXPECT_EQ(PrintComments(0, 6, 1), 0);
    EXPECT_EQ(printer.Bytes(), "");
  }
}

}  // namespace
}  // namespace zeb
