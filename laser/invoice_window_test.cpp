#include "laser/invoice_window.h"

#include <gtest/gtest.h>

#include "laser/page_fixture_test.h"
#include "platform/console/recording_console.h"

namespace zeb {
namespace {

class InvoiceWindowTest : public PageTest {
 protected:
  InvoiceWindowTest() { settings().FillChar = '_'; }

  // Edits the invoice of the fixture's merge table with fee `fee`.
  bool Edit(std::string_view fee, std::string_view script) {
    SetLine(2, "98-0412");
    SetLine(5, std::string(fee));
    SetLine(24, "Buckeye Federal Savings Bank");
    invoice_ = InvoiceFromMerge(Job().merge, heading_);
    console_.Type(script);
    UseConsole(console_);
    return EditInvoice(invoice_, heading_);
  }

  RecordingConsole console_;
  InvoiceData invoice_;
};

// From the file number: Down to the last client line, once more to the
// first description, Left to its amount (the arrows leave a field only at
// its edge), Down to the second amount.
constexpr std::string_view kToSecondAmount = "{Down}{Down}{Down}{Down}{Down}{Left}{Down}";

TEST_F(InvoiceWindowTest, ShowsTheEntryScreen) {
  EXPECT_FALSE(Edit("325.00", "{Esc}"));
  const RecordingConsole::Snapshot& shown = console_.Reads()[0];
  EXPECT_EQ(shown.Text(0, 0, 80),
            "┌────────────────────────────────────── Date: 02/03/88 ────── File# 98-0412   ─┐");
  EXPECT_EQ(shown.Text(1, 0, 80),
            "│                                   Client Buckeye Federal Savings Bank_______ │");
  EXPECT_EQ(shown.Text(7, 0, 80),
            "│ APPRAISAL FEE FOR SERVICES RENDERED_____________________________    __325.00 │");
  EXPECT_EQ(shown.Text(8, 70, 8), "________");
  EXPECT_EQ(shown.Text(9, 2, 19), "Borrower : John Doe");
  EXPECT_EQ(shown.Text(23, 0, 80),
            "                                                        │     Total ____325.00 │");
  EXPECT_EQ(shown.Text(24, 0, 80),
            " F7 - Print          ESC - Escape                       └──────────────────────┘");
  EXPECT_EQ(shown.Attr(0, 68), settings().InputAttr);
  EXPECT_EQ(shown.Attr(23, 68), settings().FieldAttr);
  // Back on the main screen, waiting for the pages.
  EXPECT_EQ(console_.Text(3, 0, 24), "Borrower/Client John Doe");
  EXPECT_EQ(console_.Text(23, 0, 24), "Printing. Please wait...");
}

TEST_F(InvoiceWindowTest, AChangedAmountMakesTheTotalTheSum) {
  struct Case {
    std::string_view fee, second, total;
  };
  const Case kCases[] = {
      {"300", "25.50", "325.50"},
      {"300.00", "25", "325.00"},
      {"300", "25", "325"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.total);
    EXPECT_TRUE(Edit(c.fee, std::string(kToSecondAmount) + std::string(c.second) + "{Enter}{F7}"));
    EXPECT_EQ(invoice_.items[1].amount, c.second);
    EXPECT_EQ(invoice_.total, c.total);
    EXPECT_EQ(console_.Reads().back().Text(23, 68, 10), std::string(10 - c.total.size(), '_') + std::string(c.total));
  }
}

TEST_F(InvoiceWindowTest, TheTotalStaysWhenNoAmountChanges) {
  EXPECT_TRUE(Edit("300", std::string(kToSecondAmount) + "{Right}fee{Up}{Up}{Up}{Up}{Up}{F7}"));
  EXPECT_EQ(invoice_.items[1].description, "fee");
  EXPECT_EQ(invoice_.total, "300");
}

TEST_F(InvoiceWindowTest, KeysMoveByColumnsAndRows) {
  struct Case {
    std::string_view script;  // then "#" is typed into an empty field
    int row, col;             // where it shows while edited
  };
  const Case kCases[] = {
      {"{Up}", 23, 68},                 // file number up: the total
      {"{Up}{Down}", 0, 68},            // total down: the file number
      {"{Up}{Up}", 21, 70},             // total up: the last amount
      {"{Up}{Up}{Up}{Left}", 20, 2},
      {"{Up}{Up}{Down}", 23, 68},       // last amount down: the total
      {"{Down}{Down}{Down}{Down}{Down}{Up}", 4, 43},
      {"{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}", 7, 70},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    Edit("", std::string(c.script) + "#{Esc}");
    EXPECT_EQ(console_.Reads().back().Text(c.row, c.col, 1), "#");
  }
}

}  // namespace
}  // namespace zeb
