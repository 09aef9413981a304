/*
 * Checks the invoice in three stages: the total from typed amounts, the entry data filled from
 * merge lines and heading, and the exact bytes of the printed page. The page tests use the
 * PageTest fixture, whose SetLine calls change the merge lines that the next Job() carries.
 */
#include "laser/invoice_page.h"

#include <gtest/gtest.h>

#include "laser/page_fixture_test.h"

namespace zeb {
namespace {

TEST(InvoiceTotalTest, CentsOnlyWhenTheAmountsHaveThem) {
  struct Case {
    std::vector<std::string> amounts;
    std::string_view total;
  };
  const Case kCases[] = {
      {{"300", "25.50"}, "325.50"},
      {{"300.00", "25"}, "325.00"},
      {{"300", "25"}, "325"},
      {{"$1,000", "-25"}, "975"},
      {{"0.10", "0.20"}, "0.30"},
      {{"", "abc"}, "0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.total);
    std::array<InvoiceItem, InvoiceData::kItems> items;
    // Spreads the amounts over items 0, 3 and so on, which shows that the empty amounts between
    // them add nothing.
    for (size_t i = 0; i < c.amounts.size(); ++i) items[i * 3].amount = c.amounts[i];
    EXPECT_EQ(InvoiceTotal(items), c.total);
  }
}

TEST_F(PageTest, InvoiceDataFromTheMergeTable) {
  SetLine(2, "F-2");
  SetLine(4, "Case #123");
  SetLine(5, "300");
  SetLine(13, "Lot 7 of Oak Hills");
  SetLine(24, "First Bank");
  SetLine(27, "Springfield");
  const InvoiceData invoice = InvoiceFromMerge(Job().merge, heading_);
  EXPECT_EQ(invoice.file_number, "F-2");
  EXPECT_EQ(invoice.client[0], "First Bank");
  EXPECT_EQ(invoice.client[3], "Springfield");
  EXPECT_EQ(invoice.items[0].description, "APPRAISAL FEE FOR SERVICES RENDERED");
  EXPECT_EQ(invoice.items[0].amount, "300");
  // Item 1 is the blank line between the fee and the details, so the expected descriptions begin
  // at item 2.
  EXPECT_EQ(invoice.items[1].description, "");
  const std::string_view kDescriptions[] = {"Case Number : 123", "Borrower : John Doe",
                                            "12 Elm Street", "Springfield, MO   65801",
                                            "Lot 7 of Oak Hills", ""};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(invoice.items[2 + i].description, kDescriptions[i]);
  EXPECT_EQ(invoice.total, "300");

  heading_.borrower.clear();
  SetLine(4, "no case");
  EXPECT_EQ(InvoiceFromMerge(Job().merge, heading_).items[2].description, "12 Elm Street");
}

TEST_F(PageTest, InvoicePage) {
  SetLine(21, "");
  SetLine(131, "Al Appraiser");
  SetLine(132, "Appraisal Co.");
  InvoiceData invoice;
  invoice.file_number = "F-2";
  invoice.client = {"First Bank", "1 Main St.", "", "Springfield"};
  invoice.items[0] = {"APPRAISAL FEE", "300"};
  invoice.items[1] = {"Mileage", "25.50"};
  invoice.items[2] = {"Case Number : 123", ""};
  invoice.total = "325.50";
  PrintInvoicePage(printer_, 1, Job(), invoice);
  // The runs of blanks follow from the line width of 88: 83 before "$ 300", and 72 after "Mileage"
  // to reach 79. The 63 after "Case Number : 123" are 62 of padding and the separating blank,
  // followed by 8 for its empty amount.
  std::string expected =
      "<init>\x1B&f1306Y\x1B&f4X\x1B&a0H\x1B&a0V\x1B&l6D\x1B&l1E"
      "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T\x1B&a150H\x1B&a480VAL APPRAISER"
      "\x1B&l0O\x1B(0U\x1B(s1p9.8400v0s3b4T"
      "\x1B&a150H\x1B&a600VAppraisal Co.\x1B&a150H\x1B&a720V\x1B&a150H\x1B&a840V"
      "\x1B(9210X\x1B&a4400H\x1B&a460V02/03/88         F-2"
      "\x1B&a3100H\x1B&a1540VFirst Bank\x1B&a3100H\x1B&a1660V1 Main St."
      "\x1B&a3100H\x1B&a1780V\x1B&a3100H\x1B&a1900VSpringfield"
      "\x1B&a250H\x1B&a2600VAPPRAISAL FEE\x1B&a250H\x1B&a2600V" +
      std::string(83, ' ') + "$ 300" + "\x1B&a250H\x1B&a2720VMileage" + std::string(72, ' ') +
      "    25.50" + "\x1B&a250H\x1B&a2840VCase Number : 123" + std::string(63, ' ') +
      std::string(8, ' ');
  // Unused items are still printed, each as 88 blanks at its own row, from 2960 for item 3 to 4280
  // for item 14.
  for (int j = 3; j < 15; ++j)
    expected += "\x1B&a250H\x1B&a" + std::to_string(2600 + 120 * j) + "V" + std::string(88, ' ');
  expected += "\x1B&a250H\x1B&a6680V" + std::string(80, ' ') + "$ 325.50\f<wait>\x1B&f5X<reset>";
  EXPECT_EQ(printer_.bytes(), expected);
}

TEST_F(PageTest, InvoiceLineTwentyOneAndNoCopies) {
  SetLine(21, "Certified Appraiser");
  InvoiceData invoice;
  // Zero copies must leave the printer's record empty, without even "<init>". The next call writes
  // to the same printer, so the text found afterwards comes from that one copy.
  PrintInvoicePage(printer_, 0, Job(), invoice);
  EXPECT_EQ(printer_.bytes(), "");
  PrintInvoicePage(printer_, 1, Job(), invoice);
  EXPECT_NE(printer_.bytes().find("\x1B&a150H\x1B&a960VCertified Appraiser"), std::string::npos);
}

}  // namespace
}  // namespace zeb
