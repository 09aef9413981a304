// The invoice's entry window: the whole screen, filled from merge.dat,
// where the user corrects the file number, the client and the items
// before the invoice prints.
#pragma once

#include "laser/heading_fields.h"
#include "laser/invoice_page.h"

namespace zeb {

// The fields in reading order: the file number, four client lines, then
// the description and amount of each item, then the total.
enum InvoiceField {
  kInvoiceFileNumber = 0,
  kInvoiceClient = 1,
  kInvoiceFirstItem = 5,
  kInvoiceTotal = kInvoiceFirstItem + 2 * InvoiceData::kItems,
  kInvoiceFieldCount
};

// Edits `invoice` from the file number on. A changed amount makes the
// total the sum of the amounts again (InvoiceTotal). Returns true on F7,
// false on Esc; either way the main screen of `main_screen` is drawn
// again with "Printing. Please wait..." on row 23.
bool EditInvoice(InvoiceData& invoice, const HeadingFields& main_screen);

}  // namespace zeb
