/*
 * Checks how comment text is cut into print lines and how those lines are counted. The cutting
 * cases collect lines until the empty one that marks the end, the same loop the addendum printers
 * use. Both functions work through the shared `CursorOffset`, so it is set to 0 before a text is
 * cut.
 */
#include "comments/print_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/screen/settings.h"

namespace zeb {
namespace {

std::vector<std::string> Lines(std::string_view text, int width) {
  settings().CursorOffset = 0;
  std::vector<std::string> lines;
  for (std::string line = NextPrintLine(text, width); !line.empty();
       line = NextPrintLine(text, width))
    lines.push_back(line);
  return lines;
}

TEST(PrintLinesTest, TildesEndLinesAndStandForBlankLines) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // A "~" gives its own " " entry even at the end of a text, while an empty text gives no line at
  // all.
  const Case kCases[] = {
      {"First~Second", 93, {"First", " ", "Second"}},
      {"~~", 93, {" ", " "}},
      {"one two three four", 9, {"one two", "three", "four"}},
      {"one two~three", 9, {"one", "two", " ", "three"}},  // cut at the blank first
      {"ab~", 93, {"ab", " "}},
      {"", 93, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(c.text, c.width), c.lines);
  }
}

TEST(PrintLinesTest, CountStopsAtFive) {
  EXPECT_EQ(CountPrintLines("a~b", 93), 3);
  // Ten "~" would make ten blank lines, but the count stops at five.
  EXPECT_EQ(CountPrintLines("~~~~~~~~~~", 93), 5);
  EXPECT_EQ(CountPrintLines("", 93), 0);
}

}  // namespace
}  // namespace zeb
