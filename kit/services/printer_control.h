// Bracketing a print job with the current printer setup's codes, and the
// pause after each page. The setup is printer_setup(); the job goes to
// ThePrinterStream().
#pragma once

#include <string>

#include "platform/dos/printer_stream.h"

namespace zeb {

// When the setup's device is PRN (trimmed, any case), or the printer stream
// can be reopened onto that device file (truncated), sends the setup's
// initialization codes if they are valid. Returns how that went: a device
// that cannot be opened gives kCannotOpen, one of the system's own files
// kRefused (nothing is opened), and the job then goes to PRN without the
// initialization codes. Without memory, shows "Not enough memory
// [InitializePrinter]", sends nothing and returns kCannotOpen.
PrintStatus InitializePrinter();

// Sends the setup's reset codes if they are valid, then ends the job: the
// stream is on PRN again (and a print command behind PRN gets the job).
// Without memory, shows "Not enough memory [ResetPrinter]" and returns
// kCannotOpen, leaving the stream as it is.
PrintStatus ResetPrinter();

// Sends the printer codes `text` (a setup's initialization or reset codes)
// to the printer stream as it points; nothing when they are not valid.
PrintStatus SendPrinterCodes(std::string_view text);

// The row-24 text for how a print job went: "Printed to PRN.OUT", the
// print command it was sent to, or what went wrong and where the job went
// instead.
std::string PrintOutcomeText(const PrintOutcome& outcome);

// Says on row 24 how the last job of ThePrinterStream() that ended went:
// where it went (left on the line), or its problem (which waits for a key).
// Nothing when no job ended since the last report.
void ShowPrintOutcome();

// The line the last ShowPrintOutcome left on row 24 for a job that went
// well ("Printed to PRN.OUT", "Nothing printed"); empty when it showed a
// problem. A module that ends at once after printing hands it to the forms
// program, whose screen comes back over it.
const std::string& LastPrintedLine();

// Waits until `seconds` have passed on TheClock(), also across midnight;
// 0 or less returns at once.
void WaitSeconds(int seconds);

}  // namespace zeb
