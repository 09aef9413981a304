/*
 * Checks ExpandFields against a small merge table and a report image built in memory. One table of
 * cases covers the three reference kinds, malformed references and numbers out of range; the other
 * tests cover the length limit and an empty report.
 */
#include "laser/field_expansion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace zeb {
namespace {

TEST(ExpandFieldsTest, ReplacesReferences) {
  const MergeTable merge = MergeTable::Parse("first\r\nsecond\r\nMain St.\r\n");
  std::vector<uint8_t> report(8742, 0);
  // Copies the 13 characters without a terminator; the zero-filled vector supplies the NUL that
  // ends the text.
  std::memcpy(&report[93], "12 Elm Street", 13);
  std::memcpy(&report[8730], "END OF IMAGE", 12);  // no NUL before the end
  struct Case {
    std::string_view text, expanded;
  };
  constexpr Case kCases[] = {
      {"plain text", "plain text"},
      {"@FIELD(3)x", "Main St.x"},
      {"@FIELD(3 x)", "Main St. x)"},
      {"@FIELD( 3)", "Main St. 3)"},
      {"@FIELD(3", "Main St."},
      {"@TOUPPER(3) and @FIELD(1)", "MAIN ST. and first"},
      {"@field(3)", "@field(3)"},
      {"[@FIELD(4)][@FIELD(0)][@FIELD(201)][@FIELD(x)]", "[][][][x)]"},
      {"@DATA(93)!", "12 Elm Street!"},
      {"@DATA(8730)", "END OF IMAGE"},
      {"@DATA(8742)|@DATA(99999)|@DATA(-5)", "||-5)"},
      {"@DATA(99999999999999999999999)", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExpandFields(c.text, merge, report), c.expanded);
  }
}

TEST(ExpandFieldsTest, CutsAt199Characters) {
  // A single line of 900 characters passes the limit in one replacement, so the final cut is
  // exercised as well as the loop's own stop.
  const MergeTable merge = MergeTable::Parse(std::string(900, 'm') + "\r\n");
  EXPECT_EQ(ExpandFields("@FIELD(1)@FIELD(1)", merge, {}), std::string(199, 'm'));
  EXPECT_EQ(ExpandFields(std::string(300, 't'), merge, {}), std::string(199, 't'));
}

TEST(ExpandFieldsTest, WithoutReportImageDataIsEmpty) {
  EXPECT_EQ(ExpandFields("<@DATA(10)>", MergeTable(), {}), "<>");
}

}  // namespace
}  // namespace zeb
