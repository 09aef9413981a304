/*
 * Checks the exact byte order of the page cycle with a fake printer that notes setup, wait and
 * reset as marks between the bytes, then the heading block in both its layouts.
 */
#include "laser/page_cycle.h"

#include <gtest/gtest.h>

#include "laser/fake_printer_test.h"
#include "laser/page_fixture_test.h"
#include "laser/page_heading.h"

namespace zeb {
namespace {

// The body captures only the view, so the text must outlive it; the literals passed here do.
PageBody Body(std::string_view text, bool printed = true) {
  return [=](PrinterOutput& out) {
    out.Write(text);
    return printed;
  };
}

TEST(PageCycleTest, CopiesAreBracketedByTheSetupCodes) {
  struct Case {
    int copies;
    std::string_view job;
  };
  constexpr Case kCases[] = {
      {0, "<init><reset>"},
      {-1, "<init><reset>"},
      {1, "<init>page\f<wait>\x1B&f5X<reset>"},
      {2, "<init>page\f<wait>\x1B&f5Xpage\f<wait>\x1B&f5X<reset>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.copies);
    FakePrinter printer;
    PrintPageCopies(printer, c.copies, Body("page"));
    EXPECT_EQ(printer.bytes(), c.job);
    // Two flushes a copy, one before the wait and one after the overlay goes off; -1 copies count
    // as 0.
    EXPECT_EQ(printer.flushes(), 2 * std::max(c.copies, 0));
  }
}

TEST(PageCycleTest, EmptyPageOnlySwitchesTheOverlayOff) {
  FakePrinter printer;
  PrintPageCopies(printer, 2, Body("", false));
  EXPECT_EQ(printer.bytes(), "<init>\x1B&f5X\x1B&f5X<reset>");
}

TEST_F(PageTest, HeadingBlockInBothLayouts) {
  StringOutput off;
  PageHeadingBlock(off, heading_, false);
  EXPECT_EQ(off.bytes(), kHeadingBlockOff);

  StringOutput on;
  PageHeadingBlock(on, heading_, true);
  // No file number in this layout: the left edge is 75 and the borrower stands at 100 + 240 = 340.
  EXPECT_EQ(on.bytes(),
            "\x1B(9210X\x1B&l6D\x1B&l1E\x1B&l6D\x1B&l1E"
            "\x1B&a75H\x1B&a340V           John Doe"
            "\x1B&a75H\x1B&a460V           12 Elm Street"
            "\x1B&a75H\x1B&a580V    Springfield                Greene                  "
            "MO                      65801\r\n"
            "\x1B&a75H\x1B&a700V      First Bank");
}

}  // namespace
}  // namespace zeb
