// The grid rules as the user meets them: keys typed on grid page 1 of a
// whole run, then the cells of the module's report copy.
#include "market/grid_page.h"

#include <gtest/gtest.h>

#include <string>

#include "market/market_test_support.h"

namespace zeb {
namespace {

using testing::MarketModuleTest;

// From the first field of comparable 4 to its location description.
constexpr std::string_view kToLocation =
    "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}";
const report::Page1Comparable& Comp4() { return report::Page1Column(0); }

class GridPageTest : public MarketModuleTest {};

TEST_F(GridPageTest, SignRuleOnLeavingAnAdjustment) {
  struct Case {
    std::string_view typed, stored;
  };
  constexpr Case kCases[] = {
      {"2500", "+2500"},   {"--2500", "-2500"},        {"++2500", "+2500"},
      {"-+2500", "-+2500"}, {"12345678", "12345678"},  {"0", "0"},
      {"-300", "-300"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    Run(std::string(kToLocation) + "{Right}" + std::string(c.typed) + "{Enter}{Esc}NN");
    EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), c.stored);
  }
}

TEST_F(GridPageTest, RatingLetterExpandsAndProposesTheSign) {
  struct Case {
    bool upper;
    std::string_view letter, word, adjustment;
  };
  // The subject's location is "Average".
  constexpr Case kCases[] = {
      {false, "g", "Good", "-1500"},          {false, "f", "Fair", "+1500"},
      {false, "s", "Superior", "-1500"},      {true, "i", "INFERIOR", "+1500"},
      {false, "a", "Average", "+1500"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.letter);
    init_.UpperCaseRatings = c.upper;
    // The adjustment first, then the rating beside it, left with Enter.
    Run(std::string(kToLocation) + "{Right}1500{Enter}{Up}" + std::string(c.letter) +
        "{Enter}{Esc}NN");
    EXPECT_EQ(Cell(Comp4().description[report::kLocationRow]), c.word);
    EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), c.adjustment);
  }
}

TEST_F(GridPageTest, ProposedSignOnAnEmptyAdjustmentPutsTheCursorAfterIt) {
  RecordingConsole& console = Run(std::string(kToLocation) + "g{Enter}750{Enter}{Esc}NN");
  EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), "-750");
  bool cursor_after_sign = false;
  for (const auto& shot : console.Reads())
    cursor_after_sign |= shot.cursor_row == 12 && shot.cursor_col == 31 &&
                         shot.Text(12, 30, 1) == "-";
  EXPECT_TRUE(cursor_after_sign);
}

TEST_F(GridPageTest, CopyRuleTakesAnotherColumnOrTheSubject) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(1).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(1).description[report::kLocationRow], "Average");
    r.SetText(report::Page1Column(1).adjustment[report::kLocationRow], "+500");
  });
  // "=2" in the location, then "=x" in the view below it.
  Run(std::string(kToLocation) + "=2{Enter}=x{Enter}{Esc}NN");
  EXPECT_EQ(Cell(Comp4().description[report::kLocationRow]), "Average");
  EXPECT_EQ(Cell(Comp4().adjustment[report::kLocationRow]), "+500");
  EXPECT_EQ(Cell(Comp4().net_adjustment), "500");
  EXPECT_EQ(Cell(Comp4().description[report::kSiteViewRow]), "70x125");
  EXPECT_EQ(Cell(Comp4().adjustment[report::kSiteViewRow]), "");
}

TEST_F(GridPageTest, EqualsZeroErasesTheComparableCompletely) {
  SaveComparables([](ReportView r) {
    r.SetText(report::Page1Column(0).address1, "9 Oak Ct");
    r.SetText(report::Page1Column(0).sales_price, "99000");
    r.SetText(report::Page2Column(0).living_area, "1500");
    r.SetText(report::CompId(0), "         42");
  });
  RecordingConsole& console =
      Run(std::string(kToLocation) + "=0{Enter}2{Esc}NN");
  bool asked = false;
  for (const std::string& line : console.MessageLines())
    asked |= line == "Erase (1) Comp ID only  (2) Comparable #1 Completely ?  0";
  EXPECT_TRUE(asked);
  EXPECT_EQ(Cell(Comp4().address1), "");
  EXPECT_EQ(Cell(Comp4().sales_price), "");
  EXPECT_EQ(Cell(report::Page2Column(0).living_area), "");
  EXPECT_EQ(Cell(report::CompId(0)), std::string(11, ' '));
  EXPECT_EQ(Cell(Comp4().description[report::kLocationRow]), "");
}

TEST_F(GridPageTest, PhraseKeysReadAndWriteTheParentsTable) {
  // Phrase number 92: the date-of-sale description; 175: the proximity.
  SetPhrase(92, 11, 0, "6/98");
  SetPhrase(175, 20, 0, "Two blocks north of the subject");
  RecordingConsole& console = Run(
      "{Down}{Down}{F3}{Down}{Down}{Down}{Down}{Down}{Down}3/98{Alt-F4}{Enter}{Esc}NN");
  EXPECT_EQ(Cell(Comp4().proximity), "Two blocks north of ");
  EXPECT_EQ(Cell(Comp4().description[report::kDateOfSaleRow]), "3/98");
  EXPECT_EQ(PhraseInFile(92, 11, 1), "3/98");
  EXPECT_EQ(PhraseInFile(92, 11, 0), "6/98");
  bool labels = false;
  for (const auto& shot : console.Reads())
    labels |= shot.Text(24, 0, 29) == " F36/98       F43/98       F5" &&
              shot.Attr(24, 16) == settings().InputAttr;
  EXPECT_TRUE(labels);
}

TEST_F(GridPageTest, NotApplicableIsNoChangeButTheCheckMarkIs) {
  RecordingConsole& console = Run("{F3}{Esc}");
  EXPECT_EQ(Cell(Comp4().address1), "N/A");
  for (const std::string& line : console.MessageLines())
    EXPECT_NE(line, "Save Market Data Analysis Report? (Y/N) Y");
}

}  // namespace
}  // namespace zeb
