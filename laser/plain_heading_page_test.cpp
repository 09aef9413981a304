/*
 * Prints the plain heading page to a fake printer and compares all its bytes, including the marks
 * for initialization and reset. One heading is used throughout while a table varies the margin and
 * the page length, inside and outside their limits.
 */
#include "laser/plain_heading_page.h"

#include <gtest/gtest.h>

#include "laser/fake_printer_test.h"

namespace zeb {
namespace {

TEST(PlainHeadingPageTest, FourLinesWithTheMarginThenEmptyLinesToThePageEnd) {
  const HeadingFields heading = {"F1", "John Doe", "12 Elm Street", "Springfield",
                                 "Greene", "MO", "65801", "First Bank"};
  struct Case {
    int left_margin, page_length;
    std::string_view margin, empty_lines;
  };
  const Case kCases[] = {
      {0, 10, "", "\r\n\r\n\r\n\r\n"},
      {3, 7, "   ", "\r\n"},
      {25, 6, "                   ", ""},
      {-4, 0, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.left_margin);
    // Bytes and the flush count add up in a printer, so each case needs its own.
    FakePrinter printer;
    PrintPlainHeadingPage(printer, heading, c.left_margin, c.page_length);
    const std::string m(c.margin);
    EXPECT_EQ(printer.bytes(),
              "<init>" + m + "             John Doe\r\n" + m + "             12 Elm Street\r\n" + m +
                  "     Springfield                Greene                  MO                      "
                  "65801\r\n" +
                  m + "       First Bank\r\n" + std::string(c.empty_lines) + "<reset>");
    EXPECT_EQ(printer.flushes(), 1);
  }
}

}  // namespace
}  // namespace zeb
