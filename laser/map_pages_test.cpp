/*
 * Compares the whole byte stream of the sketch and map pages with the expected one: form
 * selection, title and shared heading block, framed by the setup codes, form feed and overlay-off.
 * The fixture supplies the job, and a fake printer records the bytes.
 */
#include "laser/map_pages.h"

#include <gtest/gtest.h>

#include <functional>

#include "laser/page_fixture_test.h"

namespace zeb {
namespace {

using PagePrinter = std::function<void(LaserPrinter&, int, const AddendumJob&)>;

TEST_F(PageTest, SketchAndMapPages) {
  struct Case {
    std::string_view name;
    PagePrinter print;
    std::string_view start;  // the page up to its heading block
  };
  // The site plan alone of the three pages on form 1301 has no move to -71H 0V before the line
  // spacing.
  const Case kCases[] = {
      {"sketch", PrintSketchPage, "\x1B&f1305Y\x1B&f4X"},
      {"location map", PrintLocationMapPage,
       "\x1B&f1301Y\x1B&f4X\x1B&a-71H\x1B&a0V\x1B&l6D\x1B&l1E"
       "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T\x1B&a2387H\x1B&a409VLOCATION MAP"},
      {"flood map", PrintFloodMapPage,
       "\x1B&f1301Y\x1B&f4X\x1B&a-71H\x1B&a0V\x1B&l6D\x1B&l1E"
       "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T\x1B&a2537H\x1B&a409VFLOOD MAP"},
      {"site plan", PrintSitePlanPage,
       "\x1B&f1301Y\x1B&f4X\x1B&l6D\x1B&l1E"
       "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T\x1B&a2537H\x1B&a409VSITE PLAN"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FakePrinter printer;
    c.print(printer, 1, Job());
    EXPECT_EQ(printer.bytes(), std::string("<init>") + std::string(c.start) +
                                   std::string(kHeadingBlockOff) + "\f<wait>\x1B&f5X<reset>");
  }
}

// The page body never runs, so no overlay is selected and none is switched off.
TEST_F(PageTest, NoCopiesSendOnlyTheSetupCodes) {
  PrintSketchPage(printer_, 0, Job());
  EXPECT_EQ(printer_.bytes(), "<init><reset>");
}

}  // namespace
}  // namespace zeb
