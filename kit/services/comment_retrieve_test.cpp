/*
 * Checks the retrieving of comments first through its pure helpers (splitting the answer,
 * appending with cuts, placing list entries) and then as a whole, with scripted keys against a
 * comment file in a temporary directory. Each whole run needs its key script installed before the
 * call, because the prompt reads from that console. The list is gone again when the call returns,
 * so its contents are checked on the screen remembered from the first key read.
 */
#include "kit/services/comment_retrieve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/services/comment_test_support.h"

namespace zeb {
namespace {

TEST(ParseCommentNumbersTest, SplitsAtBlanksAndCommas) {
  struct Case {
    std::string_view answer;
    std::vector<int> numbers;
  };
  // A word without a leading digit keeps its place as 0, which the appending later skips as out of
  // range. The 20-digit number must come out as the cap of 100000, still above the highest comment
  // number, instead of wrapping into a valid one.
  const Case kCases[] = {
      {"3, 1", {3, 1}}, {"5", {5}},  {"  12,,4 ,7  ", {12, 4, 7}},       {"", {}}, {" , ", {}},
      {"x 2", {0, 2}},  {"3a", {3}}, {"99999999999999999999", {100000}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(ParseCommentNumbers(c.answer), c.numbers);
  }
}

// Takes the target by value and returns the changed copy, since AppendCommentText works in place.
std::string Appended(std::string target, int capacity, std::string_view text, int length) {
  AppendCommentText(target, capacity, text, length);
  return target;
}

TEST(AppendCommentTextTest, CutsToTheLengthAndTheCapacity) {
  EXPECT_EQ(Appended("ab", 10, "cdef", 80), "abcdef");
  EXPECT_EQ(Appended("ab", 10, "cdef", 2), "abcd");
  // 35 characters are there and 40 fit, so 5 of the 10 new ones are taken although the length
  // would allow 80.
  EXPECT_EQ(Appended(std::string(35, 'a'), 40, "0123456789", 80), std::string(35, 'a') + "01234");
  EXPECT_EQ(Appended(std::string(40, 'a'), 40, "more", 80), std::string(40, 'a'));
  EXPECT_EQ(Appended("", 5, "abc", 0), "");
  // The explicit size of 5 keeps the NUL inside the view; the text must end there and leave out
  // "cd".
  EXPECT_EQ(Appended("", 5, std::string_view("ab\0cd", 5), 80), "ab");
  // The text of this NUL-filled field is "ab", so 6 - 2 = 4 characters are free and "cdef" fills
  // them. In the next case one character is added and the NULs must still bring the size to 6.
  EXPECT_EQ(Appended(std::string("ab\0\0\0\0", 6), 6, "cdefgh", 80), std::string("abcdef"));
  EXPECT_EQ(Appended(std::string("ab\0\0\0\0", 6), 6, "c", 80), std::string("abc\0\0\0", 6));
}

TEST(CommentListCellTest, TwoColumnsOfEighteen) {
  EXPECT_EQ(CommentListCell(1).row, 1);
  EXPECT_EQ(CommentListCell(1).col, 6);
  EXPECT_EQ(CommentListCell(18).row, 18);
  EXPECT_EQ(CommentListCell(18).col, 6);
  EXPECT_EQ(CommentListCell(19).row, 1);
  EXPECT_EQ(CommentListCell(19).col, 41);
  EXPECT_EQ(CommentListCell(36).row, 18);
  EXPECT_EQ(CommentListCell(36).col, 41);
}

class RetrieveCommentsTest : public testing::CommentLibraryTest {
 protected:
  // The base set-up comes first, because it makes the temporary directory the current one and Add
  // writes its comment file there. The comment of field 2 shares number 1 with one of field 1, so
  // mixing up the fields would show in the results.
  void SetUp() override {
    CommentLibraryTest::SetUp();
    Add(2, 1, 1, "Stable area", "Stable. ");
    Add(2, 1, 2, "Growing", "Growing. ");
    Add(2, 1, 3, "Declining", "Declining. ");
    Add(2, 2, 1, "Other field", "Elsewhere. ");
  }
};

TEST_F(RetrieveCommentsTest, AnswersAppendToTheField) {
  struct Case {
    std::string_view keys;
    std::string field;
    int capacity, length;
    std::string result;
    int cursor;
    bool changed;
  };
  const std::string full = std::string(35, 'a');
  // The cursor is the length of the resulting text: 6 + 11 + 8 = 25 in the first case. In the
  // third, 35 + 5 reaches the capacity of 40, so it steps back to 39. The length of 4 in the
  // fourth cuts each comment by itself, not their sum.
  const Case kCases[] = {
      {"3, 1{Enter}", "Area: ", 80, 80, "Area: Declining. Stable. ", 25, true},
      {"5{Enter}", "Area: ", 80, 80, "Area: ", 6, true},     // not stored: changed all the same
      {"2{Enter}", full, 40, 40, full + "Growi", 39, true},  // full: cursor on the last
      {"3 2{Enter}", "", 80, 4, "DeclGrow", 8, true},
      {"1{Esc}", "kept", 80, 80, "kept", 4, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    // RetrieveComments sets the change flags but does not clear them, so without this reset the
    // Esc case would see those of the case before.
    ResetSettings();
    Keys(c.keys);
    std::string field(c.field);
    RetrieveComments(field, c.capacity, 2, 1, c.length);
    EXPECT_EQ(field, c.result);
    EXPECT_EQ(settings().CursorOffset, c.cursor);
    EXPECT_EQ(settings().EditChanged, c.changed);
    EXPECT_EQ(settings().RecordChanged, c.changed);
  }
}

TEST_F(RetrieveCommentsTest, ListShowsTheCommentsInAFrameAndPutsTheScreenBack) {
  // With the three from SetUp this makes 19 comments, one more than a column holds, so the last
  // starts the second column.
  for (int n = 4; n <= 19; ++n) Add(2, 1, n, "Comment " + std::to_string(n), "t");
  RecordingConsole& console = Keys("{Enter}");
  // This is the cell where comment 19 is drawn, so the text survives only if the saved screen is
  // put back. It must follow Keys, which installs a new console.
  PutText(1, 41, 0x07, "under the list");
  std::vector<std::string> before;
  for (int row = 0; row < 20; ++row) before.push_back(console.Row(row));
  std::string field;
  RetrieveComments(field, 80, 2, 1, 80);

  EXPECT_EQ(console.ShotText(0, 0, 5, 3), "╔══");
  EXPECT_EQ(console.ShotText(0, 1, 5, 16), "║ 1. Stable area");
  EXPECT_EQ(console.ShotText(0, 3, 6, 13), " 3. Declining");
  EXPECT_EQ(console.ShotText(0, 18, 6, 14), "18. Comment 18");
  EXPECT_EQ(console.ShotText(0, 1, 41, 14), "19. Comment 19");
  EXPECT_EQ(console.ShotText(0, 19, 74, 1), "╝");
  EXPECT_EQ(console.Attr(1, 41), 0x07);
  EXPECT_EQ(console.MessageLines()[0], "Retrieve which comment(s)? (1-19)");
  for (int row = 0; row < 20; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(console.Row(row), before[row]);
  }
}

TEST_F(RetrieveCommentsTest, NoCommentsShowsNothingAndReadsNoKey) {
  RecordingConsole& console = Keys("1{Enter}");
  std::string field = "x";
  RetrieveComments(field, 80, 7, 1, 80);
  EXPECT_EQ(field, "x");
  // Both scripted keys, the 1 and Enter, are left because the call returns before it prompts.
  EXPECT_EQ(console.KeysLeft(), 2u);
  EXPECT_FALSE(settings().RecordChanged);
}

}  // namespace
}  // namespace zeb
