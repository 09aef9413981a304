// The module's main screen: the heading fields from merge.dat, which the
// user may correct for the pages of this run, and the keys that set up
// the printer, load the laser fonts and print.
#pragma once

#include <functional>

#include "laser/heading_fields.h"

namespace zeb {

// The fields in table order.
enum MainScreenField {
  kMainFileNumber, kMainBorrower, kMainAddress, kMainCity, kMainCounty, kMainState, kMainZip,
  kMainClient, kMainFieldCount
};

// What F2, F3 and F7 do. Each runs over the main screen and may draw on
// it; the screen is drawn again after F2 only.
struct MainScreenKeys {
  std::function<void()> printer_setup;
  std::function<void()> load_fonts;
  std::function<void()> print;
};

// Clears the screen in `TitleAttr` and draws the labels, the rules, the
// key line and every field.
void DrawMainScreen(const HeadingFields& fields);

// "Printing. Please wait..." on row 23 while the pages go out, and the
// blanks that take it away.
void ShowPrintingMessage();
void ClearPrintingMessage();

// Draws the screen and edits the fields from the borrower on until Esc;
// then clears rows 0 to 21.
void RunMainScreen(HeadingFields& fields, const MainScreenKeys& keys);

}  // namespace zeb
