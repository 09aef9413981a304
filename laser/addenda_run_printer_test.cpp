/*
 * Prints two one-page addenda through a single AddendaRunPrinter and checks that both survive,
 * whether the output goes to a device file or to PRN.
 */
#include "laser/addenda_run_printer.h"

#include <gtest/gtest.h>

#include "kit/services/printer_setup.h"
#include "kit/services/printer_test_support.h"
#include "laser/page_cycle.h"

namespace zeb {
namespace {

class AddendaRunPrinterTest : public testing::PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    printer_setup().SetInitCodes("'<i>'");
    printer_setup().SetResetCodes("'<r>'");
  }
  // Two addenda of one page each in one run.
  static void PrintRun() {
    // Local on purpose: its destructor ends the job when PrintRun returns, before the tests read
    // the output.
    AddendaRunPrinter printer;
    for (std::string_view page : {"one", "two"})
      PrintPageCopies(printer, 1, [page](PrinterOutput& out) {
        out.Write(page);
        return true;
      });
  }
};

TEST_F(AddendaRunPrinterTest, ADeviceFileHoldsEveryAddendumOfTheRun) {
  // The old text must vanish at the first initialization, while the second must not wipe out page
  // "one".
  std::ofstream(dir_ / "OUT.PRN") << "an earlier run";
  printer_setup().SetDevice("OUT.PRN");
  PrintRun();
  EXPECT_EQ(ReadAll(dir_ / "OUT.PRN"), "<i>one\f\x1B&f5X<r><i>two\f\x1B&f5X<r>");
  EXPECT_TRUE(ThePrinterStream().OnPrn());
  EXPECT_EQ(Printed(), "");
}

TEST_F(AddendaRunPrinterTest, OnPrnTheRunIsOneJob) {
  PrintRun();
  EXPECT_EQ(Printed(), "<i>one\f\x1B&f5X<r><i>two\f\x1B&f5X<r>");
  EXPECT_TRUE(ThePrinterStream().OnPrn());
}

}  // namespace
}  // namespace zeb
