/*
 * Checks which addenda PrintAddenda sends and in what order, with stub windows in place of the
 * real ones. The stubs count their calls, change the data they are given and return a fixed
 * answer, so a test can tell whether a window opened, whether its page was printed and whether the
 * edit reached the page. The bytes gathered by the fake printer are then searched for strings that
 * mark each page.
 */
#include "laser/addenda_print.h"

#include <gtest/gtest.h>

#include "laser/comp_photo_page.h"
#include "laser/page_fixture_test.h"

namespace zeb {
namespace {

class AddendaTest : public PageTest {
 protected:
  AddendumWindows Windows(bool print_invoice, bool print_photos) {
    // The answers are captured by value because they are parameters of Windows(); the counters and
    // captions are reached through `this`, so the result must not outlive the fixture.
    return {[=, this](InvoiceData& invoice) {
              ++invoice_windows_;
              invoice.items[0].amount = "99";
              return print_invoice;
            },
            [=, this](ExtraPhotoCaptions& captions) {
              ++caption_windows_;
              captions[0] = "Kitchen";
              return print_photos;
            }};
  }

  AddendumCounts counts_{};
  ExtraPhotoCaptions captions_;
  int invoice_windows_ = 0, caption_windows_ = 0;
};

TEST_F(AddendaTest, NoCountsSendOnlyTheBracketsOfTheCycledPages) {
  PrintAddenda(printer_, counts_, Job(), captions_, Windows(true, true));
  // Title, letter, two certifications, subject photo, sketch, three maps,
  // comps 1-3 and the comp sheet; not the invoice, extra photos or comps 4-6.
  std::string expected;
  for (int i = 0; i < 11; ++i) expected += "<init><reset>";
  EXPECT_EQ(printer_.bytes(), expected);
  EXPECT_EQ(invoice_windows_ + caption_windows_, 0);
}

TEST_F(AddendaTest, EntryWindowsDecideTheirAddendum) {
  counts_[kInvoice] = 1;
  counts_[kExtraPhoto] = 1;
  PrintAddenda(printer_, counts_, Job(), captions_, Windows(false, false));
  EXPECT_EQ(invoice_windows_, 1);
  EXPECT_EQ(caption_windows_, 1);
  EXPECT_EQ(printer_.bytes().find("\x1B&f1306Y"), std::string::npos);
  EXPECT_EQ(printer_.bytes().find("Kitchen"), std::string::npos);
  EXPECT_EQ(captions_[0], "Kitchen");  // kept for the run

  // A second printer keeps the bytes of the refused run out of the searches below.
  FakePrinter printed;
  PrintAddenda(printed, counts_, Job(), captions_, Windows(true, true));
  const std::string& job = printed.bytes();
  // Position 0 means the invoice opens the job, with nothing sent before it.
  EXPECT_EQ(job.find("<init>\x1B&f1306Y"), 0u);
  EXPECT_NE(job.find("$ 99"), std::string::npos);
  EXPECT_NE(job.find("VKitchen"), std::string::npos);
}

TEST_F(AddendaTest, PagesComeInMenuOrder) {
  counts_.fill(1);
  // Without a first line in one of its blocks the page for comparables 4 to 6 would be skipped and
  // "#4" never found.
  SetLine(CompBlockStart(4), "comp 4");
  PrintAddenda(printer_, counts_, Job(), captions_, Windows(true, true));
  const std::string& job = printer_.bytes();
  const std::string_view kOrder[] = {"\x1B&f1306Y", "\x1B&f1300Y", "\x1B&f5X\x1B&l0O\x1B(8U",
                                     "\x1B&f1304Y", "\x1B&f1302Y", "VKitchen",
                                     "\x1B&f1305Y", "FLOOD MAP",  "SITE PLAN",
                                     "LOCATION MAP", "#1",        "#4",
                                     "\x1B&f99Y"};
  size_t at = 0;
  for (std::string_view page : kOrder) {
    SCOPED_TRACE(page);
    // Each search starts at the previous hit, so a page printed too early is missed. The assertion
    // ends the test there, since a search from npos could find nothing more.
    at = job.find(page, at);
    ASSERT_NE(at, std::string::npos);
  }
}

}  // namespace
}  // namespace zeb
