/*
 * Drives the comparables browse with typed keys on a comp file of three sales, and checks the
 * report cells it fills and the screens it shows. Most tests go through BrowseComps, from the
 * search screen to the list view and back, so their key strings must end with enough Esc to leave
 * both. Two tests call PostComp and ReadListedComp directly for cases that are awkward to reach by
 * keys.
 */
#include "market/comps/report_comps.h"

#include "kit/screen/settings.h"
#include "market/comps/comp_print.h"
#include "market/comps/comp_screen.h"
#include "market/comps/comps_test_support.h"
#include "market/comps/grid_transfer.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"

namespace zeb::comps {
namespace {

// Comp 1 has the fields that posting copies, while comps 2 and 3 have little more than a street
// and a price. They can therefore be told apart by street on the screen, and comp 1 is the only
// one with a closing date.
class BrowseTest : public testing::CompsTest {
 protected:
  void SetUp() override {
    CompsTest::SetUp();
    OpenComps();
    Save("1", [](CompRecord& r) {
      r.SetStreetNumber(1183);
      r.SetText(kStreetName, "Hawthorne Ct");
      r.SetText(kNeighborhood, "Maple Ridge");
      r.SetSalesPrice(139900);
      r.SetLivingArea(1620);
      r.SetTotalRooms(7);
      r.SetBedrooms(3);
      r.SetText(kBaths, "2.5");
      r.SetText(kDataSource, "MLS #98-11427");
      r.SetText(kFinancing1, "Conv.");
      r.SetText(kDesign, "2Sty/Colon");
      r.SetText(kCondition, "Average");
      r.SetText(kBasement1, "Full 810sf");
      r.SetText(kOther2, "Fence");
      // The order is day, month, year: this is posted as "03/20/98".
      r.SetDate(kClosedDate, DateRecord{20, 3, 1998});
    });
    Save("2", [](CompRecord& r) {
      r.SetText(kDirection, "N");
      r.SetText(kStreetName, "MAIN ST");
      r.SetSalesPrice(90000);
    });
    Save("3", [](CompRecord& r) {
      r.SetStreetNumber(77);
      r.SetText(kStreetName, "Elm St");
      r.SetSalesPrice(120000);
    });
    // BrowseComps opens the file itself, so the fixture does not keep it open.
    CloseCompFile(comp_);
    // An old adjustment in comparable 5's column, there to show that posting clears it.
    report_.View().SetText(report::Page1Column(1).adjustment[report::kLocationRow], "-2000");
  }

  int Browse(std::string_view keys) {
    // The keys are queued before the call, because BrowseComps returns only when it has been left.
    Keys(keys);
    return BrowseComps(report_.View(), changed_);
  }

  std::string Grid(ReportField field) { return std::string(report_.View().Text(field)); }

  ReportBuffer report_;
  // The flags are indexed by grid number 1-3, not by column 0-2, so the one set here belongs to
  // comparable 5's neighbour in zero-based terms but to comparable 5 itself in PostComp's.
  ColumnFlags changed_{false, false, true, false};
};

// Key 5 gives n = 2 and so bit 1 << 1. The second post sets the same bit again, and the result
// stays 0b010.
TEST_F(BrowseTest, PostingFillsTheColumnAndReturnsItsBit) {
  // Search all, next comp, back, post the first into comparable 5 twice.
  EXPECT_EQ(Browse("{F2}{PgDn}{PgUp}{F2}5{F2}5{Esc}{Esc}"), 0b010);
  const report::Page1Comparable& p1 = report::Page1Column(1);
  const report::Page2Comparable& p2 = report::Page2Column(1);
  EXPECT_EQ(Grid(p1.address1), "1183 Hawthorne Ct");
  EXPECT_EQ(Grid(p1.sales_price), "139900");
  EXPECT_EQ(Grid(p1.adjusted_price), "139900");
  EXPECT_EQ(Grid(p1.net_adjustment), "0");
  // 139900 / 1620 = 86.358, rounded to two decimals.
  EXPECT_EQ(Grid(p1.price_per_sq_ft), "86.36");
  EXPECT_EQ(Grid(p1.description[report::kDateOfSaleRow]), "03/20/98");
  EXPECT_EQ(Grid(p1.description[report::kDesignRow]), "2Sty/Colon");
  EXPECT_EQ(Grid(p1.description[report::kConditionRow]), "Average");
  EXPECT_EQ(Grid(p1.adjustment[report::kLocationRow]), "");
  EXPECT_EQ(Grid(p2.total_rooms), "7");
  EXPECT_EQ(Grid(p2.baths), "2.5");
  EXPECT_EQ(Grid(p2.living_area), "1620");
  EXPECT_EQ(Grid(p2.description[report::kBasement1]), "Full 810sf");
  EXPECT_EQ(Grid(p2.description[report::kOther2]), "Fence");
  EXPECT_EQ(Grid(report::CompId(1)), "          1");
  // Posting replaced the column's contents, so its changed flag is cleared.
  EXPECT_FALSE(changed_[2]);
  EXPECT_TRUE(settings().RecordChanged);
  // Comparable 4 was not posted to and must stay empty.
  EXPECT_EQ(Grid(report::Page1Column(0).address1), "");
}

TEST_F(BrowseTest, BrowseKeysPageRemoveAndShowTheCurrentComp) {
  auto& c = Keys("{F2}{PgUp}{PgDn}{PgDn}{PgDn}{F10}{F10}{F10}{Esc}");
  EXPECT_EQ(BrowseComps(report_.View(), changed_), 0);
  // One shot per key read: the street shown at each.
  std::vector<std::string> streets;
  // Shot 0 is the search screen waiting for F2, so the streets start at shot 1 and streets[i] is
  // shot i + 1.
  for (size_t i = 1; i < c.Shots(); ++i) streets.push_back(c.ShotText(i, 0, 51, 12));
  ASSERT_GE(streets.size(), 7u);
  EXPECT_EQ(streets[0], "Hawthorne Ct");  // first comp
  EXPECT_EQ(streets[1], "Hawthorne Ct");  // PgUp on the first does nothing
  EXPECT_EQ(streets[2], "MAIN ST     ");
  EXPECT_EQ(streets[3], "Elm St      ");
  EXPECT_EQ(streets[4], "Elm St      ");  // PgDn on the last does nothing
  EXPECT_EQ(streets[5], "MAIN ST     ");  // F10 on the last shows the one before
  // Shot 7 waits for the third F10: two of the three comps are gone by then, and the count on the
  // screen must follow.
  EXPECT_EQ(c.ShotText(7, 17, 6, 4), "   1");
  // The third F10 removed the only comp: the search screen again.
  EXPECT_EQ(c.ShotText(8, 0, 0, 12), "SEARCH COMPS");
}

TEST_F(BrowseTest, PostedAddressPieces) {
  struct Case {
    int32_t number;
    const char* direction;
    const char* street;
    const char* neighborhood;
    bool on_line2;
    const char* line1;
    const char* line2;
  } cases[] = {
      {0, "N", "MAIN ST", "Oak Hills", false, "N MAIN ST", ""},
      {1234, "", "MAIN ST", "Oak Hills", false, "1234 MAIN ST", ""},
      {0, "", "MAIN ST", "", false, "MAIN ST", ""},
      {12345, "W", "Gooseberry Hollow Rdg", "Oak Hills", false, "12345 W Gooseberry", "Hollow Rdg"},
      {12345, "W", "Gooseberry Hollow Rdg", "Oak Hills", true, "12345 W Gooseberry", "Oak Hills"},
  };
  for (const Case& c : cases) {
    init_settings().NeighborhoodOnLine2 = c.on_line2;
    // A fresh record for each case keeps the pieces of the case before out of the address.
    CompRecord r;
    r.SetStreetNumber(c.number);
    r.SetText(kDirection, c.direction);
    r.SetText(kStreetName, c.street);
    r.SetText(kNeighborhood, c.neighborhood);
    // Grid number 3 is column index 2, the one read back below.
    PostComp(r, report_.View(), 3, changed_);
    EXPECT_EQ(Grid(report::Page1Column(2).address1), c.line1) << c.street;
    EXPECT_EQ(Grid(report::Page1Column(2).address2), c.line2) << c.street;
    EXPECT_EQ(Grid(report::Page1Column(2).price_per_sq_ft), "");  // no area
    EXPECT_EQ(Grid(report::Page2Column(2).living_area), "");
  }
}

// The list holds file positions, which can go stale when another station deletes a comp. A failed
// read must leave the record of the comp read before it in place.
TEST_F(BrowseTest, ACompDeletedSinceTheSearchKeepsTheOneShown) {
  OpenComps();
  uint32_t first = 0, second = 0;
  LoadCompById(comp_, "1");
  ASSERT_EQ(comp_.file.GetPosition(first), kOk);
  LoadCompById(comp_, "2");
  ASSERT_EQ(comp_.file.GetPosition(second), kOk);
  // Delete removes the record the file stands on, so comp 2 has to be the last one loaded.
  ASSERT_EQ(comp_.file.Delete(), kOk);  // as another station would
  // Enter answers the error message that the second read brings up.
  Keys("{Enter}");
  ReadListedComp(comp_, first);
  ReadListedComp(comp_, second);
  EXPECT_EQ(comp_.record.Text(kStreetName), "Hawthorne Ct");
  EXPECT_EQ(comp_.record.LivingArea(), 1620);
  // Exactly one message shows that the read of the first comp went through without an error.
  ASSERT_EQ(console_->MessageLines().size(), 1u);
  EXPECT_NE(console_->MessageLines()[0].find("Error on Btrieve Call"), std::string::npos);
}

TEST_F(BrowseTest, NoCompFileChosenOrOpenedPostsNothing) {
  // A directory where the comp file should be: it cannot be opened.
  std::filesystem::create_directory("BAD.DAT");
  init_settings().CompFileName = "BAD.DAT";
  // BrowseComps also returns 0 when a list was viewed without posting, so the untouched address is
  // checked as well.
  EXPECT_EQ(Browse("{Enter}{Enter}{Enter}"), 0);
  EXPECT_EQ(Grid(report::Page1Column(0).address1), "");
}

TEST_F(BrowseTest, ASearchThatFindsNothingSaysSo) {
  // A price minimum above every comp, searched; then on to the next field.
  auto& c = Keys("{Down}{Down}{Down}{Down}999999{F2}{Down}{Esc}");
  // The highest price in the file is 139900, so the minimum of 999999 excludes all three comps and
  // the search screen comes back without a list view.
  EXPECT_EQ(BrowseComps(report_.View(), changed_), 0);
  const auto& reads = c.Reads();
  ASSERT_GE(reads.size(), 3u);
  // The last read is the Esc and the one before it the Down, so this is the screen as the search
  // left it. The Down then puts the key line back over the message.
  const auto& after_search = reads[reads.size() - 2];
  EXPECT_EQ(after_search.Text(24, 0, 14), "No comps match");
  EXPECT_EQ(after_search.Text(8, 15, 9), "  999,999");  // the search specification as it was
  EXPECT_EQ(reads.back().Text(24, 0, 9), "F2-Search");
}

TEST_F(BrowseTest, DatesTypedWithSlashesLimitTheSearch) {
  // Date Closed minimum, typed as it is shown: only the comp sold since.
  auto& c = Keys("{Down}{Down}{Down}{Down}{Down}{Down}03/01/98{F2}{Esc}{Esc}");
  EXPECT_EQ(BrowseComps(report_.View(), changed_), 0);
  bool listed_one = false;
  // Row 17 holds the count of the list view, which must show one comp.
  for (const auto& shot : c.Reads()) listed_one |= shot.Text(17, 6, 4) == "   1";
  EXPECT_TRUE(listed_one);
  // The last Esc is read on the search screen and the one before it in the list view, so the
  // second read from the end shows the comp found.
  EXPECT_EQ(c.Reads().at(c.Reads().size() - 2).Text(0, 51, 12), "Hawthorne Ct");
}

}  // namespace
}  // namespace zeb::comps
