// The invoice entry window: field table, frame, then the loop.
#include "laser/invoice_window.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen/dates.h"
#include "kit/screen/form_loop.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "laser/main_screen.h"
#include "platform/console/cp437.h"

namespace zeb {
namespace {

constexpr int kItems = InvoiceData::kItems;
// Client fields are numbered 1 to 4, so this is 4, the field that Up reaches from the first row of
// either item column.
constexpr int kLastClient = kInvoiceClient + 3;
constexpr int kFirstItemRow = 7;

// An item takes two adjacent numbers, description first: item 0 has fields 5 and 6, item 2 has 9
// and 10. ValuesOf has to add its values in this same order.
constexpr int Description(int item) { return kInvoiceFirstItem + 2 * item; }
constexpr int Amount(int item) { return Description(item) + 1; }

// Up and Down keep to a column: the file number and client lines, then
// the descriptions or the amounts; Left and Right cross an item's row.
constexpr std::array<FieldDescriptor, kInvoiceFieldCount> MakeFields() {
  std::array<FieldDescriptor, kInvoiceFieldCount> f{};
  // An entry holds row, column and width, then the fields reached by Up, Down, Left and Right,
  // then the type. A link to the field's own number gives that key nowhere else to go. The casts
  // below are needed because braces refuse to narrow a variable int to uint8_t.
  f[kInvoiceFileNumber] = {0, 68, 9, kInvoiceTotal, kInvoiceClient, kInvoiceFileNumber,
                           kInvoiceFileNumber, kLeftText};
  for (int j = 0; j < 4; ++j) {
    const int field = kInvoiceClient + j;
    const int down = j == 3 ? Description(0) : field + 1;
    f[field] = {uint8_t(1 + j), 43, 35, uint8_t(field - 1), uint8_t(down), uint8_t(field),
                uint8_t(field), kLeftText};
  }
  for (int j = 0; j < kItems; ++j) {
    const uint8_t row = uint8_t(kFirstItemRow + j);
    const bool first = j == 0, last = j == kItems - 1;
    f[Description(j)] = {row, 2, 64, uint8_t(first ? kLastClient : Description(j - 1)),
                         uint8_t(last ? kInvoiceTotal : Description(j + 1)),
                         uint8_t(Amount(j)), uint8_t(Amount(j)), kLeftText};
    f[Amount(j)] = {row, 70, 8, uint8_t(first ? kLastClient : Amount(j - 1)),
                    uint8_t(last ? kInvoiceTotal : Amount(j + 1)), uint8_t(Description(j)),
                    uint8_t(Description(j)), kRightText};
  }
  // Starting at column 68, the ten-wide field also covers the two blanks before the _____.__ of
  // kTotalRow. Down wraps round to the file number, whose Up leads back here.
  f[kInvoiceTotal] = {23, 68, 10, Amount(kItems - 1), kInvoiceFileNumber, kInvoiceTotal,
                      kInvoiceTotal, kRightText};
  return f;
}
constexpr std::array<FieldDescriptor, kInvoiceFieldCount> kFields = MakeFields();

constexpr std::string_view kTop =
    "┌────────────────────────────────────── Date:   /  /   ────── File# _________ ─┐";
constexpr std::string_view kFirstClient =
    "│                                   Client ___________________________________ │";
constexpr std::string_view kOtherClient =
    "│                                          ___________________________________ │";
constexpr std::string_view kDivider =
    "├──────────────────────────────────────────────────────────────────────────────┤";
constexpr std::string_view kColumns =
    "│                      Description                                     Total   │";
constexpr std::string_view kItemRow =
    "│ ________________________________________________________________    ________ │";
constexpr std::string_view kBottom =
    "└───────────────────────────────────────────────────────┐                      │";
constexpr std::string_view kTotalRow =
    "                                                        │     Total   _____.__ │";
constexpr std::string_view kKeys =
    " F7 - Print          ESC - Escape                       └──────────────────────┘";

// The rows written run from 0 to 24 without a gap, so the old screen is covered without clearing
// it. That holds as long as the item rows end at 21, just above kBottom.
void DrawFrame() {
  const uint8_t attr = settings().TitleAttr;
  // A box character is three bytes in UTF-8 but one in code page 437, so after the conversion one
  // byte is one column.
  auto row = [attr](int r, std::string_view utf8) { PutText(r, 0, attr, Utf8ToCp437(utf8)); };
  row(0, kTop);
  row(1, kFirstClient);
  for (int r = 2; r <= 4; ++r) row(r, kOtherClient);
  row(5, kDivider);
  row(6, kColumns);
  for (int r = kFirstItemRow; r < kFirstItemRow + kItems; ++r) row(r, kItemRow);
  row(22, kBottom);
  row(23, kTotalRow);
  row(24, kKeys);
  // The date covers the blank date of kTop, columns 46 to 53, and so has to follow row 0.
  PutText(0, 46, attr, FormatField(TodayDate(), 8, kDateText, ' '));
}

// The values refer to the strings of `invoice`: typing changes the invoice itself, which must
// outlive the form. A value's position is its field number, so the order has to match
// InvoiceField.
std::vector<FieldValue> ValuesOf(InvoiceData& invoice) {
  std::vector<FieldValue> values{invoice.file_number};
  for (std::string& line : invoice.client) values.emplace_back(line);
  for (InvoiceItem& item : invoice.items) {
    values.emplace_back(item.description);
    values.emplace_back(item.amount);
  }
  values.emplace_back(invoice.total);
  return values;
}

// Counted from the first item, amounts lie at odd offsets: field 6 gives 1 and passes, field 5
// gives 0 and does not.
bool IsAmount(int field) {
  return field >= kInvoiceFirstItem && field < kInvoiceTotal && (field - kInvoiceFirstItem) % 2;
}

bool RunEntry(InvoiceData& invoice) {
  const std::vector<FieldValue> values = ValuesOf(invoice);
  FormLoop form(kFields, values, {kF7});
  const auto check = [&](int field, Key) {
    // Only a changed amount redoes the sum, so editing a description leaves the total as it came.
    // With 300 and 25.50 the total becomes 325.50, and Show is needed to bring it to the screen.
    if (IsAmount(field) && settings().EditChanged) {
      invoice.total = InvoiceTotal(invoice.items);
      form.Show(kInvoiceTotal);
    }
    return true;
  };
  return form.Run(check) == kF7;
}

}  // namespace

bool EditInvoice(InvoiceData& invoice, const HeadingFields& main_screen) {
  DrawFrame();
  const bool print = RunEntry(invoice);
  ClearScreen();
  DrawMainScreen(main_screen);
  // DrawMainScreen blanks rows 0 to 24, so the message on row 23 can only be written after it.
  ShowPrintingMessage();
  return print;
}

}  // namespace zeb
