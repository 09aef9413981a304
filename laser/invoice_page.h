// The invoice: its entry data (filled from the merge table, then edited by
// the user) and its page on form 1306.
#pragma once

#include <array>
#include <string>

#include "laser/addendum_job.h"
#include "laser/printer_output.h"

namespace zeb {

struct InvoiceItem {
  std::string description;  // 64 characters
  std::string amount;       // 8, right-justified
};

struct InvoiceData {
  static constexpr int kItems = 15;
  std::string file_number;                 // 9 characters
  std::array<std::string, 4> client;       // 35 each
  std::array<InvoiceItem, kItems> items;
  std::string total;                       // 10, right-justified
};

// The entry data at the start: the file number of line 2, the client of
// lines 24-27, the fee of line 5, and from item 3 on the case number, the
// borrower, the address, "city, state   zip" and line 13.
InvoiceData InvoiceFromMerge(const MergeTable& merge, const HeadingFields& heading);

// The sum of the amounts with two decimals; the cents are left off when
// they are ".00" and no amount was written with ".00".
std::string InvoiceTotal(const std::array<InvoiceItem, InvoiceData::kItems>& items);

// The invoice page, `copies` times; with copies of 0 or less nothing at
// all is sent.
void PrintInvoicePage(LaserPrinter& printer, int copies, const AddendumJob& job,
                      const InvoiceData& invoice);

}  // namespace zeb
