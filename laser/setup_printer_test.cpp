/*
 * Runs the page cycle on a SetupPrinter while the printer stream is captured and the clock
 * replaced. The setup's codes are thus checked as the bytes that reach the stream.
 */
#include "laser/setup_printer.h"

#include <gtest/gtest.h>

#include "kit/services/printer_setup.h"
#include "laser/page_cycle.h"
#include "platform/dos/clock.h"
#include "platform/dos/printer_stream.h"

namespace zeb {
namespace {

TEST(SetupPrinterTest, PagesGoToThePrinterStreamInTheSetupsBracket) {
  ScopedPrinterCapture capture;
  FakeClock clock;
  ScopedClock use_clock(clock);
  printer_setup() = DefaultPrinterSetup("ADDENDUM");
  printer_setup().SetInitCodes("CHR(27):\"E\"");
  printer_setup().SetResetCodes("'R'");
  printer_setup().SetDelay(2);
  SetupPrinter printer;
  // Zero copies still send the initialization and reset codes, with no page between.
  PrintPageCopies(printer, 0, [](PrinterOutput&) { return true; });
  EXPECT_EQ(capture.Bytes(), "\x1B" "ER");
  PrintPageCopies(printer, 1, [](PrinterOutput& out) {
    out.Write("page");
    return true;
  });
  // The capture keeps growing, so the first job's three bytes come before the second job.
  EXPECT_EQ(capture.Bytes(), "\x1B" "ER\x1B" "Epage\f\x1B&f5XR");
}

}  // namespace
}  // namespace zeb
