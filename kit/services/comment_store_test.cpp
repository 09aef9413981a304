/*
 * Runs StoreComment with scripted keys against a comment file in a temporary directory and reads
 * the result back through a fresh open. A script must hold the keys in the order the prompts come:
 * A or R if the section already has comments, the number when replacing, then the description.
 * Find gives a comment as "description|text", or "status 4" when the number is not stored.
 */
#include "kit/services/comment_store.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/screen/settings.h"
#include "kit/services/comment_test_support.h"

namespace zeb {
namespace {

constexpr std::string_view kAskAddOrReplace =
    "Add a new comment or Replace an existing one? (A/R) R";

class CommentStoreTest : public testing::CommentLibraryTest {
 protected:
  // Compares only the start of each remembered row 24 line, since a prompt may be followed by the
  // answer or by more of the message.
  bool Asked(const RecordingConsole& console, std::string_view text) {
    for (const std::string& line : console.MessageLines()) {
      if (line.starts_with(text)) return true;
    }
    return false;
  }
};

TEST_F(CommentStoreTest, EmptySectionAddsCommentOneWithoutAsking) {
  // The script has no letter for the add or replace question: in an empty section it is not asked,
  // and the first key already belongs to the description.
  RecordingConsole& console = Keys("Typical site{Enter}");
  StoreComment(3, 1, 60, "Level lot with average landscaping.");
  EXPECT_EQ(Find(3, 1, 1), "Typical site|Level lot with average landscaping.");
  EXPECT_FALSE(Asked(console, kAskAddOrReplace));
  EXPECT_EQ(console.MessageLines().front().substr(0, 21), "Comment Description :");
  // The prompt takes 21 characters, columns 0 to 20, so the typed description starts at column 21.
  EXPECT_EQ(console.Text(24, 21, 12), "Typical site");
  EXPECT_EQ(console.Attr(24, 21), settings().InputAttr);
}

TEST_F(CommentStoreTest, AddGivesTheNextNumber) {
  Add(3, 1, 1, "one", "first");
  Add(3, 1, 2, "two", "second");
  // The lower-case "a" answers the question without Enter; what follows it is the description.
  RecordingConsole& console = Keys("aThird{Enter}");
  StoreComment(3, 1, 60, "third text");
  EXPECT_TRUE(Asked(console, kAskAddOrReplace));
  EXPECT_EQ(Find(3, 1, 3), "Third|third text");
  EXPECT_EQ(Find(3, 1, 2), "two|second");
}

TEST_F(CommentStoreTest, ReplaceAsksForANumberInRangeAndKeepsTheDescription) {
  Add(6, 2, 1, "one", "first");
  Add(6, 2, 2, "worn", "old wording");
  // Enter takes the default R; 9 and 0 are out of range and asked again.
  RecordingConsole& console = Keys("{Enter}9{Enter}0{Enter}2{Enter}{Enter}");
  StoreComment(6, 2, 60, "new wording");
  EXPECT_EQ(Find(6, 2, 2), "worn|new wording");
  EXPECT_EQ(Find(6, 2, 1), "one|first");
  // Counts only lines where nothing is typed yet, so each pass of the loop counts once: for 9, for
  // 0 and for 2.
  int number_prompts = 0;
  for (const std::string& line : console.MessageLines()) {
    if (line == "Enter Comment #  (1-2)") ++number_prompts;  // an empty answer: a new try
  }
  EXPECT_EQ(number_prompts, 3);
}

TEST_F(CommentStoreTest, ReplaceEditsTheStoredDescription) {
  Add(6, 2, 1, "worn", "old wording");
  // The description prompt starts with the stored "worn"; End puts the cursor behind it, so the
  // typed " out" extends it.
  Keys("r1{Enter}{End} out{Enter}");
  StoreComment(6, 2, 60, "new wording");
  EXPECT_EQ(Find(6, 2, 1), "worn out|new wording");
}

TEST_F(CommentStoreTest, EscStoresNothing) {
  Add(2, 1, 1, "one", "first");
  struct Case {
    std::string_view keys;
    std::string_view what;
  };
  // At the question Esc is neither A nor R, so no branch runs; at the number it gives 0, which
  // ends the replacing before the record is read.
  constexpr Case kCases[] = {{"{Esc}", "at the question"}, {"r{Esc}", "at the number"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Keys(c.keys);
    StoreComment(2, 1, 60, "changed");
    EXPECT_EQ(Find(2, 1, 1), "one|first");
    EXPECT_EQ(Find(2, 1, 2), "status 4");
  }
}

TEST_F(CommentStoreTest, FullSectionRefusesAnotherComment) {
  for (int n = 1; n <= 36; ++n) Add(11, 2, n, "d" + std::to_string(n), "t" + std::to_string(n));
  RecordingConsole& console = Keys("a");
  StoreComment(11, 2, 60, "one too many");
  EXPECT_TRUE(Asked(console, "This section already holds 36 comments: replace one instead."));
  // The refusal comes before a record is built, so number 37, which the list would not show, must
  // not exist.
  EXPECT_EQ(Find(11, 2, 37), "status 4");
  EXPECT_EQ(Find(11, 2, 36), "d36|t36");
  EXPECT_EQ(console.KeysLeft(), 0u);  // the message waited for its key
}

TEST_F(CommentStoreTest, FullSectionStillAllowsReplacing) {
  for (int n = 1; n <= 36; ++n) Add(11, 2, n, "d", "t");
  // Only adding checks for a full section, so 36 is still a valid number to replace.
  Keys("r36{Enter}");
  StoreComment(11, 2, 60, "replaced");
  EXPECT_EQ(Find(11, 2, 36), "d|replaced");
}

TEST_F(CommentStoreTest, TextIsCutToTheFieldWidthAndTheRecordRoom) {
  Keys("{Enter}");
  // The first text is cut by the width to 5 characters. The second has a width of 1000, so the
  // record's room cuts it to 300 - 37 = 263. Its script needs the "a" because the section now
  // holds a comment.
  StoreComment(2, 1, 5, "abcdefgh");
  EXPECT_EQ(Find(2, 1, 1), "|abcde");
  Keys("a{Enter}");
  StoreComment(2, 1, 1000, std::string(400, 'x'));
  EXPECT_EQ(Find(2, 1, 2), "|" + std::string(263, 'x'));
}

TEST_F(CommentStoreTest, MarginsArePutBack) {
  // Both values differ from the 79 and 0 used during the prompts, so margins left unrestored would
  // fail the test.
  settings().RightMargin = 60;
  settings().LeftMargin = 10;
  Keys("{Enter}");
  StoreComment(2, 1, 40, "text");
  EXPECT_EQ(settings().RightMargin, 60);
  EXPECT_EQ(settings().LeftMargin, 10);
  EXPECT_EQ(Find(2, 1, 1), "|text");
}

}  // namespace
}  // namespace zeb
