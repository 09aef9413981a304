/*
 * Checks the address and sale date conversions against tables of texts and expected fields. The
 * parsing tests fill the record with known values first, so a case also shows which fields the
 * text leaves alone. The formatting test goes the other way, from two stored dates to one text.
 */
#include "market/comps/sale_text.h"

#include "kit/screen/text_utils.h"
#include "market/comps/comps_test_support.h"

namespace zeb::comps {
namespace {

class SaleTextTest : public testing::CompsTest {};

TEST_F(SaleTextTest, AddressPieces) {
  struct Case {
    const char* text;
    int32_t number;
    const char* direction;
    const char* street;
  } cases[] = {{"123 N MAIN ST", 123, "N", "MAIN ST"},
               {"n. oak ave", 77, "N", "oak ave"},
               {"1234567 RD", 0, "W", "1234567 RD"},
               {"MAIN ST", 77, "W", "MAIN ST"},
               {"  45 East St ", 45, "W", "East St"},
               {"12 S Elm", 12, "S", "Elm"}};
  for (const Case& c : cases) {
    CompRecord r;
    // 77 and W stand for values stored earlier: MAIN ST must leave both as they are, n. oak ave
    // just the number.
    r.SetStreetNumber(77);
    r.SetText(kDirection, "W");
    ParseAddress(c.text, r);
    EXPECT_EQ(r.StreetNumber(), c.number) << c.text;
    EXPECT_EQ(r.Text(kDirection), c.direction) << c.text;
    EXPECT_EQ(Trim(r.Text(kStreetName)), c.street) << c.text;
    // The field is filled with blanks to its full width, which is why the line above trims it.
    EXPECT_EQ(r.Text(kStreetName).size(), 23u) << c.text;
  }
}

TEST_F(SaleTextTest, SaleDateForms) {
  // Day 3 makes a rewritten date visible: 2/90 would store day 0 if the equal month and year did
  // not prevent it.
  const DateRecord kept{3, 2, 1990};
  struct Case {
    const char* text;
    bool to_contract;
    DateRecord contract, closed;
  } cases[] = {
      {"6/95", false, kept, {0, 6, 1995}},
      {"6/15/95", false, kept, {15, 6, 1995}},
      {"6/95,7/95", false, {0, 6, 1995}, {0, 7, 1995}},
      {"12/95/0", true, {0, 12, 1995}, kept},
      {"6/1995", false, kept, {0, 6, 3895}},
      {"x/95", false, kept, {0, 0, 1995}},
      {"June", false, kept, kept},
      {"", false, kept, kept},
      {"2/90", false, kept, kept},  // same month and year: the day stays
  };
  for (const Case& c : cases) {
    CompRecord r;
    r.SetDate(kContractDate, kept);
    r.SetDate(kClosedDate, kept);
    ParseSaleDate(c.text, c.to_contract, r);
    EXPECT_EQ(r.Date(kContractDate), c.contract) << c.text;
    EXPECT_EQ(r.Date(kClosedDate), c.closed) << c.text;
  }
}

TEST_F(SaleTextTest, SaleDateText) {
  // The day shows when the closed date stands alone, and 2001 takes three places because 2001 %
  // 1900 is 101.
  struct Case {
    DateRecord contract, closed;
    const char* text;
  } cases[] = {{{0, 6, 1995}, {0, 7, 1995}, "06/95,07/95"},
               {{}, {5, 6, 1995}, "06/05/95"},
               {{}, {5, 6, 2001}, "06/05/101"},
               {{0, 6, 1995}, {}, "06/95"},
               {{}, {}, ""}};
  for (const Case& c : cases) {
    CompRecord r;
    r.SetDate(kContractDate, c.contract);
    r.SetDate(kClosedDate, c.closed);
    EXPECT_EQ(FormatSaleDate(r), c.text);
  }
}

}  // namespace
}  // namespace zeb::comps
