// The Market Analysis screen, run from the comparables list of the grid's
// search (Alt-F2, F2, F6) on the sample's comp file.
#include "market/analysis_screen.h"

#include <cmath>
#include <cstdlib>

#include "comments/text_comment_file.h"
#include "kit/services/btrieve_file.h"
#include "market/analysis/analysis_text.h"
#include "market/analysis/comp_sales.h"
#include "market/analysis/market_analysis.h"
#include "market/comps/comp_list.h"
#include "market/comps/search_comps.h"
#include "market/kept_analysis_store.h"
#include "market/market_test_support.h"
#include "parent/sample_comps.h"

namespace zeb {
namespace {

// Each test types a whole session into Run as one key string, then checks the recorded screens,
// the report cells or the stored files. SetUp has to leave both a report with one comparable and a
// comp file with its saved list, because the keys load that list.
class AnalysisScreenTest : public testing::MarketModuleTest {
 protected:
  void SetUp() override {
    MarketModuleTest::SetUp();
    ReportView r = report_.View();
    // The subject is 160 sq ft smaller than the comparable (1650 against 1810), so a positive
    // living-area rate gives a negative adjustment.
    r.SetText(report::Page2SubjectColumn().living_area, "1650");
    r.SetText(report::Page2SubjectColumn().description[report::kGarageCarport], "2 Car Att.");
    SaveComparables([](ReportView c) {
      const report::Page1Comparable& p1 = report::Page1Column(0);
      c.SetText(p1.address1, "1302 Birchwood Dr");
      // Price and adjusted price start equal, so a difference between them after a run is the
      // adjustment that run made.
      c.SetText(p1.sales_price, "146000");
      c.SetText(p1.adjusted_price, "146000");
      c.SetText(p1.description[report::kDateOfSaleRow], "1/98");
      c.SetText(report::Page2Column(0).living_area, "1810");
      c.SetText(report::Page2Column(0).description[report::kGarageCarport], "3 Car Att.");
    });
    ASSERT_EQ(WriteSampleComps("ZEBCOMPS.DAT", 200, 1998), kOk);
    ListAllComps();
  }

  // COMP.LST with every comp of the file, so that the runs load the list
  // (Ctrl-F5) instead of scanning: a scan takes the keys waiting behind it.
  void ListAllComps() {
    comps::CompFile& comp = comps::TheCompFile();
    ASSERT_EQ(comps::OpenCompFile(comp, 0, "ZEBCOMPS.DAT"), kOk);
    comps::SearchSpec spec;
    spec.max_list_size = 999;
    comps::CompList list(999);
    comps::RunScan(comp, comps::ChooseScan(spec), spec, list, "ZEBCOMPS.DAT");
    // The list must hold the same 200 sales that FittedLivingAreaRate reads from the file; with
    // fewer, the screen would fit another rate than the one expected.
    ASSERT_EQ(list.Count(), 200);
    ASSERT_TRUE(comps::WriteCompList("ZEBCOMPS.DAT", list));
    // The browse opens the file itself through the same TheCompFile, so it is closed here before a
    // run starts.
    comps::CloseCompFile(comp);
  }

  // The shot in which the analysis screen waited for its first key.
  size_t AnalysisShot(const RecordingConsole& console) {
    // The first match is wanted: the heading of the kept view starts with the same 15 characters,
    // but it comes up later, after F9.
    for (size_t i = 0; i < console.Shots(); ++i)
      if (console.ShotText(i, 0, 0, 15) == "MARKET ANALYSIS") return i;
    ADD_FAILURE() << "the analysis screen never showed";
    return 0;
  }

  // The living-area rate the screen fits: the same analysis on every sale.
  double FittedLivingAreaRate() {
    // The expected rate is computed from the file instead of being written down as a number, so
    // the tests follow the sample sales and the fit.
    std::vector<analysis::Sale> sales;
    EXPECT_EQ(analysis::ReadFileSales("ZEBCOMPS.DAT", {}, 1998, sales), kOk);
    analysis::AnalysisInput input;
    input.sales = sales;
    // The day enters the analysis, so the rate agrees with the screen's only while this is also
    // the day the screen works from.
    input.effective_day = JulianDay(1998, 5, 12);
    const analysis::Analysis a = analysis::Analyze(input);
    return a.regression.Find(analysis::kLivingArea)->estimate;
  }
};

TEST_F(AnalysisScreenTest, ShowsTheTablesChartAndReconciliation) {
  // The keys open the search, load COMP.LST and start the analysis. The four Esc leave the
  // analysis, the list, the search and the grid in turn, and the two N decline both saves.
  RecordingConsole& console = Run("{Alt-F2}{Ctrl-F5}{F6}{Esc}{Esc}{Esc}{Esc}NN");
  const size_t shot = AnalysisShot(console);
  EXPECT_EQ(console.ShotText(shot, 1, 0, 8), "Variable");
  EXPECT_EQ(console.ShotText(shot, 2, 0, 11), "Living area");
  EXPECT_EQ(console.ShotText(shot, 11, 0, 6), "Period");
  EXPECT_EQ(console.ShotText(shot, 12, 0, 10), "0-3 months");
  EXPECT_EQ(console.ShotText(shot, 17, 0, 14), "RECONCILIATION");
  EXPECT_EQ(console.ShotText(shot, 17, 40, 25), "MEDIAN $/SQ FT BY QUARTER");
  // Comparing all 80 columns requires the key line to fill row 24 exactly.
  EXPECT_EQ(console.ShotText(shot, 24, 0, 80), kAnalysisKeys);
  // The bars stand in the block characters, the quarters under them.
  EXPECT_EQ(console.ShotText(shot, 21, 70, 4), "\u2588\u2588\u2588\u2588");
  // The label is read at the same column and width as the bar on the row above, which ties the bar
  // to its quarter.
  EXPECT_EQ(console.ShotText(shot, 22, 70, 4), "98Q2");
  // A division by zero or a failed fit would print as "nan" or "inf" somewhere, so all 25 rows are
  // searched. A new label containing either string, such as "information", would fail here too.
  for (int row = 0; row < 25; ++row) {
    const std::string text = console.ShotText(shot, row, 0, 80);
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
  }
}

TEST_F(AnalysisScreenTest, LivingAreaRateGoesIntoTheCalculatorAndIsKeptWithTheReport) {
  const double rate = FittedLivingAreaRate();
  char typed[16];
  // The cell holds the rate as text with two decimals, so the expected amounts start from this
  // text and not from the full fitted value.
  std::snprintf(typed, sizeof typed, "%.2f", rate);
  // F2 and Enter take the menu's first rate; back in the grid, Esc, no comp
  // save, and the market report saved.
  RecordingConsole& console = Run("{Alt-F2}{Ctrl-F5}{F6}{F2}{Enter}{Esc}{Esc}{Esc}{Esc}NY");
  EXPECT_EQ(Cell(report::Page1SubjectColumn().living_area_adjustment), typed);
  // The amount is cut toward zero. With a rate of 45.67, -160 x 45.67 = -7307.2 gives -7307 and an
  // adjusted price of 138693.
  const long want = std::lround(std::trunc((1650 - 1810) * std::stod(typed)));
  EXPECT_EQ(Cell(report::Page2Column(0).living_area_adjustment), std::to_string(want));
  EXPECT_EQ(Cell(report::Page1Column(0).adjusted_price), std::to_string(146000 + want));
  // The question may stand anywhere among the messages, so all of them are looked through. Its
  // final Y is what stores the analysis checked below.
  bool asked = false;
  for (const std::string& line : console.MessageLines())
    asked = asked || line.starts_with("Save Market Data Analysis Report?");
  EXPECT_TRUE(asked) << "the taken rate counts as a change";
  std::optional<analysis::KeptAnalysis> kept;
  ASSERT_EQ(LoadKeptAnalysis(Stored().View(), kept), kOk);
  // This has to stop the test when nothing was kept, because the lines below dereference the
  // optional.
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->rates.size(), 1u);
  EXPECT_EQ(kept->rates[0].what, analysis::kLivingArea);
  // The kept rate is the unrounded one: a value cut to the cell's two decimals would normally miss
  // this tolerance.
  EXPECT_NEAR(kept->rates[0].value, rate, 1e-9);
  EXPECT_LT(kept->rates[0].low, rate);
  EXPECT_NE(kept->text.find("MARKET CONDITIONS"), std::string::npos);
}

TEST_F(AnalysisScreenTest, KeptAnalysisShowsAgainAfterARestart) {
  char rate[16];
  std::snprintf(rate, sizeof rate, "%.2f", FittedLivingAreaRate());
  // The first run takes the rate and answers Y to the report save; without that Y the second run
  // would find nothing kept.
  Run("{Alt-F2}{Ctrl-F5}{F6}{F2}{Enter}{Esc}{Esc}{Esc}{Esc}NY");
  // The kept view opened by F9 needs an Esc of its own, hence five here instead of four.
  RecordingConsole& again = Run("{Alt-F2}{Ctrl-F5}{F6}{F9}{Esc}{Esc}{Esc}{Esc}{Esc}NN");
  const size_t shot = AnalysisShot(again);
  const std::string kept = "Kept with the report: 200 sales, Living area $" + std::string(rate) +
                           "/sq ft.  F9 shows it.";
  EXPECT_EQ(again.ShotText(shot, 23, 0, int(kept.size())), kept);
  bool shown = false;
  // The search starts at the analysis screen's shot, since the kept view can only be opened from
  // there. All 36 characters are compared to tell its heading from the plain one.
  for (size_t i = shot; i < again.Shots(); ++i)
    shown = shown || again.ShotText(i, 0, 0, 36) == "MARKET ANALYSIS KEPT WITH THE REPORT";
  EXPECT_TRUE(shown) << "F9 shows the kept tables";
}

TEST_F(AnalysisScreenTest, SupportParagraphGoesIntoTheClipboard) {
  Run("{Alt-F2}{Ctrl-F5}{F6}{F4}{Esc}{Esc}{Esc}{Esc}NN");
  TextCommentRecord record;
  // Type and name pick the entry to read, so both are set before the file is opened and read.
  record.SetType(kClipboardEntry);
  record.SetName("MARKET SUPPORT 123");
  BtrieveFile file;
  ASSERT_EQ(OpenTextComments(file.position_block(), record, kOpenNormal), kOk);
  ASSERT_EQ(ReadTextComment(file.position_block(), record), kOk);
  CloseTextComments(file.position_block());
  EXPECT_TRUE(record.Text().starts_with(
      "The adjustments are supported by 200 closed sales in 6 neighborhoods from "))
      << record.Text();
  EXPECT_NE(record.Text().find("adjusted sales prices range from"), std::string_view::npos);
}

TEST_F(AnalysisScreenTest, NoEffectiveDateSaysSoOnRow24AndKeepsTheList) {
  // Without an appraisal date the analysis has no effective day to work from.
  report_.View().SetText(report::kAppraisalDate, "");
  RecordingConsole& console = Run("{Alt-F2}{Ctrl-F5}{F6} {Esc}{Esc}{Esc}{Esc}NN");
  bool said = false;
  // Just the first 40 columns are compared, which is why the expected text stops in the middle of
  // a word.
  for (size_t i = 0; i < console.Shots(); ++i)
    said = said || console.ShotText(i, 24, 0, 40) == "The report has no appraisal date: the an";
  EXPECT_TRUE(said);
  // AnalysisShot would report a failure for a missing screen, so its absence is checked shot by
  // shot.
  for (size_t i = 0; i < console.Shots(); ++i)
    EXPECT_NE(console.ShotText(i, 0, 0, 15), "MARKET ANALYSIS");
}

}  // namespace
}  // namespace zeb
