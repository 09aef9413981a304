// The printer setup screen: the user edits the setup of one report, which
// is stored in ZEBPSU.DAT and becomes the current setup (printer_setup()).
#pragma once

#include <string_view>

#include "platform/console/key_codes.h"

namespace zeb {

// The fields of the screen, in table order.
enum PrinterSetupField {
  kSetupName, kSetupInit, kSetupReset, kSetupPageLength, kSetupDevice, kSetupLeftMargin,
  kSetupTractorFeed, kSetupDelay, kSetupFieldCount
};

// Clears the screen in `TitleAttr`, edits the stored setup of (product,
// report `identifier`) or its defaults, and stores it when the user
// changed it (Insert for a new one, else Update; errors on row 24). Enter
// and the arrows move between the fields, Esc ends. Printer codes that are
// not valid keep the cursor in their field, at the fault. Returns the key
// that ended the screen, or 0 when memory is short ("Not enough memory
// [EditPrinterSetup]"), the file cannot be opened or the read fails.
Key EditPrinterSetup(std::string_view product_code, std::string_view identifier);

// The heading, the rules, the labels and "Esc-Done", in `TitleAttr`.
void ShowPrinterSetupScreen();

}  // namespace zeb
