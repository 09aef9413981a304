/*
 * Checks FormatField for texts, dates, integers, cents and reals by comparing whole display texts,
 * so padding, cuts and the sign's position are all covered. Most tests use an underscore or a
 * blank as fill to make the justification readable. The number layout also depends on the shared
 * settings, which are reset before each test and changed inside the tests that need other values.
 */
#include "kit/screen/format_field.h"

#include <gtest/gtest.h>

#include "kit/screen/settings.h"

namespace zeb {
namespace {

class FormatFieldTest : public ::testing::Test {
 protected:
  // Later tests would otherwise inherit the separator and sign settings that some tests change.
  void SetUp() override { ResetSettings(); }
};

TEST_F(FormatFieldTest, JustifiesTextsInTheWidth) {
  struct Case { std::string_view value; FieldType type; std::string_view shown; };
  // The two ab rows at the end use a code without a name and a numeric code on a text; both fall
  // to the default branch and are left-justified.
  constexpr Case kCases[] = {
      {"42", kRightText, "___42"},     {"ab", kCentredText, "__ab_"},
      {"abc", kCentredText, "_abc_"},  {"", kLeftText, "_____"},
      {"ab", kLeftText, "ab___"},      {"abcdefg", kLeftText, "abcde"},
      {" 42 ", kTrimmedText, "___42"}, {" a2 ", kTrimmedText, "a2___"},
      {"ab", FieldType(7), "ab___"},   {"ab", kInteger16, "ab___"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatField(c.value, 5, c.type, '_'), c.shown);
  }
  // The explicit length of 5 keeps the NUL and the characters after it in the view; a plain
  // literal would end at the NUL and prove nothing.
  EXPECT_EQ(FormatField(std::string_view("ab\0cd", 5), 5, kLeftText, '.'), "ab...");
  EXPECT_EQ(FormatField("ab", 0, kLeftText, '.'), "");
}

TEST_F(FormatFieldTest, DateTypes) {
  struct Case { std::string_view value; FieldType type; char fill; std::string_view shown; };
  // All rows ask for width 20, yet the short dates come out with 8 characters. The long date has
  // 16 and is filled up with 4 dots. The last three rows fail on month 13, day 0 and year 0 in
  // turn.
  constexpr Case kCases[] = {
      {"19880315", kDateText, ' ', "03/15/88"},
      {"19880300", kDateText, ' ', "03/88   "},
      {"", kDateText, ' ', "  /  /  "},
      {"1988", kDateText, '_', "__/__/__"},
      {"19880203", kLongDateText, '.', "February 3, 1988...."},
      {"19881303", kLongDateText, '.', "...................."},
      {"19880200", kLongDateText, '.', "...................."},
      {"00000203", kLongDateText, '.', "...................."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatField(c.value, 20, c.type, c.fill), c.shown);
  }
  EXPECT_EQ(FormatField(DateRecord{15, 3, 1988}, 10, kDateRecord, ' '), "03/15/88");
  EXPECT_EQ(FormatField(DateRecord{0, 3, 1988}, 10, kDateRecord, ' '), "03/88   ");
  EXPECT_EQ(FormatField(DateRecord{}, 10, kDateRecord, ' '), "  /  /  ");
}

TEST_F(FormatFieldTest, IntegersAndCents) {
  EXPECT_EQ(FormatField(int16_t{42}, 5, kInteger16, '_'), "___42");
  EXPECT_EQ(FormatField(int16_t{0}, 5, kInteger16, '_'), "_____");
  EXPECT_EQ(FormatField(int32_t{-7}, 5, kInteger32, ' '), "   -7");
  // The separators are on at this point, but kInteger32 does not use the number layout and so
  // shows no commas.
  EXPECT_EQ(FormatField(int32_t{1234567}, 10, kInteger32, ' '), "   1234567");
  // Zero shows no .00, while 7 cents below shows its point and both decimals without a leading 0.
  EXPECT_EQ(FormatField(int32_t{0}, 6, kCents, '_'), "______");
  EXPECT_EQ(FormatField(int32_t{7}, 6, kCents, ' '), "   .07");
  EXPECT_EQ(FormatField(int32_t{12345}, 8, kCents, ' '), "  123.45");
  EXPECT_EQ(FormatField(int32_t{123456}, 9, kCents, ' '), " 1,234.56");
  EXPECT_EQ(FormatField(int32_t{-5}, 6, kCents, ' '), "  -.05");
  EXPECT_EQ(CentsText(100), "1.00");
}

TEST_F(FormatFieldTest, ThousandsSeparators) {
  EXPECT_EQ(FormatField(int32_t{1234567}, 10, kNumber32, ' '), " 1,234,567");
  // With its commas the number takes exactly 9 characters, the narrowest width that still shows
  // them. One less falls back to the plain digits.
  EXPECT_EQ(FormatField(int32_t{1234567}, 9, kNumber32, ' '), "1,234,567");
  EXPECT_EQ(FormatField(int32_t{1234567}, 8, kNumber32, ' '), " 1234567");  // no room for commas
  EXPECT_EQ(FormatField(int32_t{-123456}, 8, kNumber32, ' '), "-123,456");
  EXPECT_EQ(FormatField(int32_t{-123456}, 7, kNumber32, ' '), "-123456");
  EXPECT_EQ(FormatField(int32_t{123}, 6, kNumber32, ' '), "   123");
  EXPECT_EQ(FormatField("1234.5", 8, kNumberText, ' '), " 1,234.5");
  // The dollar sign stays part of the text, so the digits behind it are not grouped even though
  // there is room.
  EXPECT_EQ(FormatField("$1234", 8, kNumberText, ' '), "   $1234");  // not digits only
  settings().ThousandsSeparators = false;
  EXPECT_EQ(FormatField(int32_t{1234567}, 10, kNumber32, ' '), "   1234567");
}

TEST_F(FormatFieldTest, SignNextToTheDigitsOrAtTheLeft) {
  struct Case { bool at_left; std::string_view text; int width; std::string_view shown; };
  // In the -2500 rows, 2,500 needs 5 places and the sign 1. Width 6 is filled exactly, while width
  // 7 with the sign at the left keeps one blank between sign and digits.
  constexpr Case kCases[] = {
      {false, "-25", 6, "   -25"}, {true, "-25", 6, "-   25"},
      {false, "+25", 6, "   +25"}, {false, "-2500", 6, "-2,500"},
      {true, "-2500", 7, "- 2,500"}, {false, "-12345", 5, "-2345"},  // no room: first place
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    settings().SignAtLeft = c.at_left;
    EXPECT_EQ(FormatField(c.text, c.width, kNumberText, ' '), c.shown);
  }
  // Set explicitly so that the following checks do not depend on which row of the loop came last.
  settings().SignAtLeft = false;
  EXPECT_EQ(FormatField(int16_t{-25}, 6, kNumber16, ' '), "   -25");
  settings().SignAtLeft = true;
  EXPECT_EQ(FormatField(int16_t{-25}, 6, kNumber16, ' '), "-   25");
  // The sign already stands in the first place, so no padding is stripped and the inner fill
  // remains. With the sign next to the digits, the next check gets all its padding on the right.
  EXPECT_EQ(FormatField("-25", 6, kLeftNumberText, '_'), "-___25");
  settings().SignAtLeft = false;
  EXPECT_EQ(FormatField("-1234", 8, kLeftNumberText, '_'), "-1,234__");
}

TEST_F(FormatFieldTest, Reals) {
  struct Case { float value; FieldType type; std::string_view shown; };
  // The kReal types round: 2.5 lies exactly halfway and goes to the even 2, and 3.14159 becomes
  // 3.142. The kRealNumber types drop a place from a text with one decimal more, so 3.19 gives
  // 3.1. For kRealNumber0 that longer text is 3.9 for 3.94f but 4.0 for 3.96f, hence 3 and 4. In
  // the last row 1,234.500 would need 9 characters, so the plain 8 are shown.
  constexpr Case kCases[] = {
      {0.0f, kReal0, "________"},        {3.14159f, kReal1, "_____3.1"},
      {2.5f, kReal0, "_______2"},        {3.14159f, kReal3, "___3.142"},
      {0.0f, kRealNumber2, "________"},  {3.19f, kRealNumber1, "_____3.1"},
      {3.94f, kRealNumber0, "_______3"}, {3.96f, kRealNumber0, "_______4"},
      {1234.567f, kRealNumber2, "1,234.56"},
      {-0.5f, kRealNumber1, "____-0.5"}, {1234.5f, kRealNumber3, "1234.500"},  // no room for the comma
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatField(c.value, 8, c.type, '_'), c.shown);
  }
}

}  // namespace
}  // namespace zeb
