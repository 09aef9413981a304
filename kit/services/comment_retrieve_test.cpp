#include "kit/services/comment_retrieve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zeb {
namespace {

TEST(ParseCommentNumbersTest, SplitsAtBlanksAndCommas) {
  struct Case {
    std::string_view answer;
    std::vector<int> numbers;
  };
  const Case kCases[] = {
      {"3, 1", {3, 1}},
      {"5", {5}},
      {"  12,,4 ,7  ", {12, 4, 7}},
      {"", {}},
      {" , ", {}},
      {"x 2", {0, 2}},
      {"3a", {3}},
      {"99999999999999999999", {100000}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(ParseCommentNumbers(c.answer), c.numbers);
  }
}

std::string Appended(std::string target, int capacity, std::string_view text, int length) {
  AppendCommentText(target, capacity, text, length);
  return target;
}

TEST(AppendCommentTextTest, CutsToTheLengthAndTheCapacity) {
  EXPECT_EQ(Appended("ab", 10, "cdef", 80), "abcdef");
  EXPECT_EQ(Appended("ab", 10, "cdef", 2), "abcd");
  EXPECT_EQ(Appended(std::string(35, 'a'), 40, "0123456789", 80), std::string(35, 'a') + "01234");
  EXPECT_EQ(Appended(std::string(40, 'a'), 40, "more", 80), std::string(40, 'a'));
  EXPECT_EQ(Appended("", 5, "abc", 0), "");
  EXPECT_EQ(Appended("", 5, std::string_view("ab\0cd", 5), 80), "ab");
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

}  // namespace
}  // namespace zeb
