#include "kit/screen/edit_date.h"

#include <gtest/gtest.h>

#include "kit/screen/dates.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

constexpr uint8_t kAttr = 0x4F;

class EditDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    UseConsole(console_);
  }

  // Edits `date` at (3, 20) with the keys of `script`; returns the date text.
  std::string Edit(std::string date, std::string_view script, Key* ended = nullptr) {
    console_.Type(script);
    const Key key = EditDate(date, 3, 20, kAttr);
    if (ended) *ended = key;
    EXPECT_EQ(console_.KeysLeft(), 0u);
    return date;
  }

  HeadlessConsole console_;
  ScopedToday today_{DateRecord{5, 3, 2025}};
};

TEST_F(EditDateTest, TypedDigitsFillTheWholeDate) {
  Key ended = 1;
  EXPECT_EQ(Edit("", "031588", &ended), "19880315");
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(console_.Text(3, 20, 8), "03/15/88");
  EXPECT_FALSE(settings().KeepAtFieldEnd);
}

TEST_F(EditDateTest, PartsAreCheckedAndAskedAgain) {
  struct Case { std::string_view keys; std::string date; };
  const Case kCases[] = {
      {"13031588", "19880315"},              // month 13 cleared and typed again
      {"0300{Enter}", ""},                    // day 00 accepted, year left empty
      {"030088", "19880300"},                 // day 00 is a month without a day
      {"03321588", "19880315"},              // day 32 asked again
      {"03{Right}88", ""},                    // day left empty: no date
      {"3{Right}1588", "19880315"},          // one digit gets its leading zero
      {"03{Left}04{Right}{Right}88", "19880415"},
      {"{Esc}", ""},
      {"03/31/98", "19980331"},               // the slashes typed as shown
      {"3/31/98", "19980331"},
      {"3/5/98", "19980305"},
      {"12/1/98", "19981201"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(Edit(c.keys == "03{Left}04{Right}{Right}88" ? "19880315" : "", c.keys), c.date);
  }
}

TEST_F(EditDateTest, ExistingDateKeepsItsCenturyUnlessTheYearIsTyped) {
  Key ended = 0;
  EXPECT_EQ(Edit("19880315", "{Esc}", &ended), "19880315");
  EXPECT_EQ(ended, kEsc);
  EXPECT_EQ(console_.Text(3, 20, 8), "03/15/88");
  EXPECT_EQ(Edit("19880315", "04", &ended), "19880415");  // day and year kept
  EXPECT_EQ(ended, kEsc);  // the end of the script: Esc
  EXPECT_EQ(Edit("19880315", "031505"), "20050315");
  EXPECT_EQ(Edit("", "010145"), "20450101");  // 20 years after today at most
  EXPECT_EQ(Edit("", "010146"), "19460101");
  EXPECT_EQ(Edit("19880315", "{Left}", &ended), "19880315");
  EXPECT_EQ(ended, kLeft);
}

TEST_F(EditDateTest, CenturyWindowCrossesIntoTheNextCentury) {
  ScopedToday late(DateRecord{1, 1, 2085});
  EXPECT_EQ(Edit("", "010100"), "21000101");
  EXPECT_EQ(Edit("", "010105"), "21050101");  // 20 years after today
  EXPECT_EQ(Edit("", "010106"), "20060101");
  EXPECT_EQ(Edit("", "010185"), "20850101");
}

TEST(CheckDatePartTest, RangesAndLeadingZeros) {
  struct Case { std::string part; int low, high; bool ok; std::string after; };
  const Case kCases[] = {
      {"5", 1, 12, true, "05"}, {"12", 1, 12, true, "12"}, {"13", 1, 12, false, ""},
      {"00", 1, 12, false, ""}, {"00", 0, 31, true, "00"}, {"ab", 0, 31, true, "00"},
      {"7x", 0, 99, true, "07"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.part);
    std::string part = c.part;
    EXPECT_EQ(CheckDatePart(part, c.low, c.high), c.ok);
    EXPECT_EQ(part, c.after);
  }
}

}  // namespace
}  // namespace zeb
