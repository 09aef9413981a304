/*
 * Checks that splitting keeps comments at their positions even when marks are missing or too many,
 * and that joining is its inverse. The marks are written out as bytes here, independent of the
 * constants in the code under test.
 */
#include "market/report/extended_comment_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zeb {
namespace {

TEST(ExtendedCommentRecordTest, SplitKeepsEachCommentInItsPlace) {
  struct Case {
    std::string text;
    std::vector<std::string> comments;  // the first ones; the rest empty
  };
  // The first literal is broken before "b" because b is a hex digit and would extend the \xFE
  // escape. In the last case the twelve marks end twelve empty pieces, so "x" would be the
  // thirteenth.
  const Case kCases[] = {
      {"a\xFD\xFE\xFD\xFE\xFD\xFE"
       "b\xFD\xFE",
       {"a", "", "", "b"}},
      {"", {}},
      {"only\xFD\xFE", {"only"}},
      {"no end", {"no end"}},  // a damaged record keeps its text
      {"one\xFE"
       "two\xFD\xFE",
       {"one", "two"}},
      {std::string(12, '\xFE') + "x", {}},  // at most ten pieces
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    ExtendedCommentTexts expected;
    for (size_t i = 0; i < c.comments.size(); ++i) expected[i] = c.comments[i];
    EXPECT_EQ(SplitExtendedComments(c.text), expected);
  }
}

TEST(ExtendedCommentRecordTest, JoinEndsEveryCommentAndTenEmptyOnesAreNothing) {
  ExtendedCommentTexts comments;
  EXPECT_TRUE(NoExtendedComments(JoinExtendedComments(comments)));
  comments[1] = "two";
  const std::string text = JoinExtendedComments(comments);
  const std::string end = "\xFD\xFE";
  std::string expected = end + "two" + end;
  // The two marks around "two" end comments 0 and 1; eight more complete the ten.
  for (int i = 0; i < 8; ++i) expected += end;
  EXPECT_EQ(text, expected);
  EXPECT_FALSE(NoExtendedComments(text));
  EXPECT_EQ(SplitExtendedComments(text), comments);
}

}  // namespace
}  // namespace zeb
