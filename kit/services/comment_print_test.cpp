#include "kit/services/comment_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/screen/settings.h"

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
  EXPECT_TRUE(page.AddComment());
  EXPECT_TRUE(page.Empty());
}

TEST(CommentListingLinesTest, TitleLineThenFourTextLines) {
  ResetSettings();
  CommentRecord c;
  c.SetKey(6, 2, 7);
  c.SetDescription("Typical wear");
  std::string text;
  for (int i = 0; i < 12; ++i) text += "physical depreciation ";  // 264 characters
  c.SetText(text);
  const std::vector<std::string> lines = CommentListingLines(c);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "DEPRECIATION                    # 7   Desc > Typical wear");
  const std::string three = "physical depreciation physical depreciation physical depreciation ";
  EXPECT_EQ(lines[1], three + "physical");  // broken at the blank before column 79
  EXPECT_EQ(lines[2], "depreciation " + three);  // the cut falls right after a blank
  EXPECT_EQ(lines[3], three + "physical");
  EXPECT_EQ(lines[4], "depreciation physical depreciation");  // the record's room ends here
}

TEST(CommentListingLinesTest, ShortTextAndUntitledPairKeepFiveLines) {
  ResetSettings();
  CommentRecord c;
  c.SetKey(4, 1, 12);
  c.SetText("one line");
  const std::vector<std::string> lines = CommentListingLines(c);
  EXPECT_EQ(lines, (std::vector<std::string>{std::string(30, ' ') + "  #12   Desc > ", "one line",
                                             "", "", ""}));
}

}  // namespace
}  // namespace zeb
