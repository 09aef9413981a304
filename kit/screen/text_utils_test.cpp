/*
 * Checks the text routines with tables of inputs and expected results, and with single calls for
 * limits and empty texts. SCOPED_TRACE names the table case in a failure message. The chunk test
 * depends on the shared CursorOffset, so it resets the settings first and zeroes the offset before
 * each run. The file test works on a real directory under the system's temporary path.
 */
#include "kit/screen/text_utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "kit/screen/settings.h"

namespace zeb {
namespace {

TEST(NumericTextTest, PicksTheNumberOutOfTypedText) {
  struct Case { std::string_view text, number; };
  constexpr Case kCases[] = {
      {"$1,234.50", "1234.50"}, {"  -12", "-12"},   {"12 34", "12"},   {"1.2.3", "1.2"},
      {"abc12", ""},            {"12abc", "12"},    {"--5", "-"},      {"+5-", "+5"},
      {"__7", "7"},             {"7_", "7"},        {"1,2,3", "123"},  {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumericText(c.text), c.number);
  }
  // Forty digits go in and 32 come out, which pins the scan limit.
  EXPECT_EQ(NumericText(std::string(40, '9')), std::string(32, '9'));
}

TEST(NumericTextTest, LeadingNumber) {
  EXPECT_EQ(LeadingNumber("1234.50"), 1234);
  EXPECT_EQ(LeadingNumber("-12"), -12);
  EXPECT_EQ(LeadingNumber("+7"), 7);
  EXPECT_EQ(LeadingNumber("-"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  // Thirty nines exceed the int64 range, so the result must stop at the maximum instead of
  // wrapping.
  EXPECT_EQ(LeadingNumber(std::string(30, '9')), INT64_MAX);
}

TEST(NumericTextTest, WhollyANumber) {
  for (std::string_view yes : {"2500", " -2,500 ", "+2,000", "$98,500.75", "-$135", "$-135", ".5", "1,234."})
    EXPECT_TRUE(IsNumberText(yes)) << yes;
  // "2,5OO" and "14OO" end in the letter O, not zeros, and must be rejected as mistyped amounts.
  for (std::string_view no : {"", "-", "$", "2,5OO", "12x5k", "Full 79f", "1.2.3", "1,2.3,4", ",5",
                              "14OO", "--5", "$$5", "5-", "N/A", "1 5"})
    EXPECT_FALSE(IsNumberText(no)) << no;
}

TEST(TextUtilsTest, FindNoCase) {
  EXPECT_EQ(FindNoCase("SUPERMARKET", "Market"), 6);
  EXPECT_EQ(FindNoCase("HP LaserJet", "laser"), 4);
  EXPECT_EQ(FindNoCase("abc", "abcd"), 0);
  EXPECT_EQ(FindNoCase("abc", "x"), 0);
  EXPECT_EQ(FindNoCase("abc", ""), 1);
}

TEST(TextUtilsTest, TrimAndSubText) {
  EXPECT_EQ(Trim(" \t\r\nab c \n"), "ab c");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(std::string(400, 'x')).size(), 400u);  // nothing of a long text is lost
  // The explicit length keeps the NUL and "cd" inside the view; built from the literal alone, it
  // would end before the NUL.
  EXPECT_EQ(Trim(std::string_view("ab \0cd", 6)), "ab");
  EXPECT_EQ(SubText("abcdef", 2, 3), "bcd");
  EXPECT_EQ(SubText("abcdef", 5, 10), "ef");
  EXPECT_EQ(SubText("abcdef", 7, 1), "");
  EXPECT_EQ(SubText("abcdef", 0, 2), "ab");
  // A request for 150 characters is held to the 99-character cap.
  EXPECT_EQ(SubText(std::string(200, 'x'), 1, 150).size(), 99u);
}

TEST(TextUtilsTest, NextTextChunkBreaksAtBlanks) {
  ResetSettings();
  // Each chunk is paired with the CursorOffset expected right after it. The last "" in a row
  // repeats offset 19, the length of the text, showing that a call past the end moves nothing.
  struct Case { int width; std::vector<std::string> chunks; std::vector<int> offsets; };
  const Case kCases[] = {
      {12, {"the quick", "brown fox", ""}, {10, 19, 19}},
      {10, {"the quick ", "brown fox", ""}, {10, 19, 19}},
      {9, {"the quick", "brown fox", ""}, {10, 19, 19}},
      {3, {"the", "qui", "ck ", "bro", "wn ", "fox", ""}, {4, 7, 10, 13, 16, 19, 19}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.width);
    settings().CursorOffset = 0;
    for (size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(NextTextChunk("the quick brown fox", c.width), c.chunks[i]) << i;
      EXPECT_EQ(settings().CursorOffset, c.offsets[i]) << i;
    }
  }
  // A width of zero must return nothing and leave the offset where it was.
  settings().CursorOffset = 0;
  EXPECT_EQ(NextTextChunk("abc", 0), "");
  EXPECT_EQ(settings().CursorOffset, 0);
}

TEST(TextUtilsTest, RightJustifyNumber) {
  EXPECT_EQ(RightJustifyNumber("  123 ", 9), "      123");
  EXPECT_EQ(RightJustifyNumber(" A-12", 9), "A-12     ");
  EXPECT_EQ(RightJustifyNumber("", 4), "    ");
}

TEST(TextUtilsTest, FileExistsIsCaseBlind) {
  const auto dir = std::filesystem::temp_directory_path() / "zeb_text_utils_test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "Rid2Cid";
  std::FILE* f = std::fopen(file.c_str(), "w");
  // Stops the test here on failure, since fclose must not be given a null pointer.
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // The file was created as "Rid2Cid"; asking for "RID2CID" must find it even where the host's
  // file names are case-sensitive.
  EXPECT_TRUE(FileExists((dir / "RID2CID").string()));
  EXPECT_FALSE(FileExists((dir / "other").string()));
  EXPECT_FALSE(FileExists(dir.string()));  // a directory is no file
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zeb
