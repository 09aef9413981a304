// The main screen: field table, labels, then the loop.
#include "laser/main_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "kit/screen/form_loop.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb {
namespace {

// Entries stand in the same order as the strings in ValuesOf; a change to one needs the other.
// Left and Right go round the four fields of row 5, all of which lead down to the client, while Up
// from the client goes to the city.
constexpr FieldDescriptor kFields[kMainFieldCount] = {
    // row col wid  up              down            left            right           type
    {  1,  57, 23,  kMainClient,    kMainBorrower,  kMainFileNumber, kMainFileNumber, kLeftText},
    {  3,  16, 64,  kMainFileNumber, kMainAddress,  kMainBorrower,  kMainBorrower,  kLeftText},
    {  4,   8, 72,  kMainBorrower,  kMainCity,      kMainAddress,   kMainAddress,   kLeftText},
    {  5,   5, 20,  kMainAddress,   kMainClient,    kMainZip,       kMainCounty,    kLeftText},
    {  5,  31, 19,  kMainAddress,   kMainClient,    kMainCity,      kMainState,     kLeftText},
    {  5,  54, 16,  kMainAddress,   kMainClient,    kMainCounty,    kMainZip,       kLeftText},
    {  5,  75,  5,  kMainAddress,   kMainClient,    kMainState,     kMainCity,      kLeftText},
    {  6,   7, 73,  kMainCity,      kMainFileNumber, kMainClient,   kMainClient,    kLeftText},
};

struct Label {
  int row;
  std::string_view text;
};
// The digits on row 5 are only visible until the fields are shown: the state field covers columns
// 54 to 69 and the zip field 75 to 79.
constexpr Label kLabels[] = {
    {1, "                                               File No.  _______________________"},
    {3, "Borrower/Client ________________________________________________________________"},
    {4, "Address ________________________________________________________________________"},
    {5, "City ____________________ Cnty ___________________ St 12345678901234   Zip 12345"},
    {6, "Client ________________________________________________________________________"},
};
constexpr std::string_view kKeyLine = "  F2-Printer Setup      F3-Load Laser Fonts      F7-Print  ";
// This is the horizontal line of code page 437, already a single byte, so it needs no conversion
// before PutText.
constexpr char kRule = '\xC4';
constexpr std::string_view kPrintingMessage = "Printing. Please wait...";

// `last` is included: 24 clears the whole screen, while 21 leaves rows 22 to 24 and any message
// there.
void ClearRows(int last) {
  for (int row = 0; row <= last; ++row) ClearLine(row, settings().TitleAttr);
}

// The values refer to the strings of `f`, which must outlive them; what is typed goes straight
// into it.
std::array<FieldValue, kMainFieldCount> ValuesOf(HeadingFields& f) {
  return {f.file_number, f.borrower, f.address, f.city, f.county, f.state, f.zip, f.client};
}

void DrawLabels() {
  const uint8_t attr = settings().TitleAttr;
  ClearRows(24);
  for (const Label& label : kLabels) PutText(label.row, 0, attr, label.text);
  PutText(2, 0, attr, std::string(kScreenCols, kRule));
  PutText(7, 0, attr, std::string(kScreenCols, kRule));
  std::string key_line(kScreenCols, kRule);
  // The 59 characters of the key line start at column (80 - 59) / 2 = 10, leaving 10 columns of
  // rule on the left and 11 on the right.
  key_line.replace((kScreenCols - kKeyLine.size()) / 2, kKeyLine.size(), kKeyLine);
  PutText(9, 0, attr, key_line);
}

}  // namespace

void DrawMainScreen(const HeadingFields& fields) {
  DrawLabels();
  // ValuesOf needs fields it may change, so a const caller's are copied; the form only shows them
  // and reads no key.
  HeadingFields shown = fields;
  const std::array<FieldValue, kMainFieldCount> values = ValuesOf(shown);
  FormLoop(kFields, values).ShowAll();
}

void ShowPrintingMessage() { PutText(23, 0, settings().TitleAttr, kPrintingMessage); }

void ClearPrintingMessage() {
  // Blanks go over the message's own length only, so the rest of row 23 is left alone.
  PutText(23, 0, settings().TitleAttr, std::string(kPrintingMessage.size(), ' '));
}

void RunMainScreen(HeadingFields& fields, const MainScreenKeys& keys) {
  DrawLabels();
  const std::array<FieldValue, kMainFieldCount> values = ValuesOf(fields);
  // One form serves the whole loop, and its values are bound to the caller's fields, so the key
  // actions find there what the user has typed.
  FormLoop form(kFields, values, {kF2, kF3, kF7});
  form.SetCurrent(kMainBorrower);
  for (;;) {
    switch (form.Run()) {
      case kF2:
        keys.printer_setup();
        // The setup screen has covered this one. Labels come first because DrawLabels blanks every
        // row, fields included.
        DrawLabels();
        form.ShowAll();
        break;
      case kF3: keys.load_fonts(); break;
      case kF7: keys.print(); break;
      case kEsc: ClearRows(21); return;
    }
  }
}

}  // namespace zeb
