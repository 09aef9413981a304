// Invoice entry data, total and page.
#include "laser/invoice_page.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/screen/format_field.h"
#include "kit/screen/text_utils.h"
#include "laser/page_cycle.h"
#include "laser/pcl_writer.h"
#include "laser/text_format.h"

namespace zeb {
namespace {

std::string Cut(std::string_view text, size_t width) {
  return std::string(text.substr(0, std::min(text.size(), width)));
}

// Text without a number counts as 0, and "$1,000" counts as 1000 because NumericText cleans it
// before the conversion.
double AmountValue(std::string_view amount) {
  return std::strtod(NumericText(amount).c_str(), nullptr);
}

// "$ " before an amount that is a number other than 0; otherwise as typed.
std::string ShownAmount(std::string_view amount) {
  return AmountValue(amount) != 0 ? "$ " + std::string(amount) : std::string(amount);
}

// The form and the page setup go out first, then the texts, each at its own position. The font
// selected for the date and file number stays in force for all the entries below it.
void InvoiceBody(PrinterOutput& out, const AddendumJob& job, const InvoiceData& invoice) {
  const MergeTable& merge = job.merge;
  out.Write(FormOverlay(1306));
  out.Write(DecipointPosition(0, 0));
  out.Write(kPageLines);
  out.Write(kHeadingFont);
  out.Write(TextAt(150, 480, ToUpper(merge.Line(131))));
  out.Write(kBodyFont);
  for (int n = 132; n <= 134; ++n) out.Write(TextAt(150, 600 + 120 * (n - 132), merge.Line(n)));
  if (!merge.Line(21).empty()) out.Write(TextAt(150, 960, merge.Line(21)));
  out.Write(kSoftFont9210);
  out.Write(TextAt(4400, 460, PadLeft(FormatField(job.today, 8, kDateText, ' '), 8) +
                                  PadLeft(invoice.file_number, 12)));
  for (int j = 0; j < 4; ++j) out.Write(TextAt(3100, 1540 + 120 * j, invoice.client[j]));
  out.Write(TextAt(250, 2600, invoice.items[0].description));
  // Written over the description's line from the same start. The amount ends at character 88, like
  // the other items' 79 + 1 + 8, but it may be up to 10 characters with its "$ ", too wide for
  // their field of 8.
  out.Write(TextAt(250, 2600, PadLeft(ShownAmount(invoice.items[0].amount), 88)));
  for (int j = 1; j < InvoiceData::kItems; ++j) {
    const InvoiceItem& item = invoice.items[j];
    out.Write(TextAt(250, 2600 + 120 * j,
                     PadRight(item.description, 79) + " " + PadLeft(item.amount, 8)));
  }
  out.Write(TextAt(250, 6680, PadLeft(ShownAmount(invoice.total), 88)));
}

}  // namespace

InvoiceData InvoiceFromMerge(const MergeTable& merge, const HeadingFields& heading) {
  InvoiceData invoice;
  invoice.file_number = Cut(merge.Line(2), 9);
  for (int j = 0; j < 4; ++j) invoice.client[j] = Cut(merge.Line(24 + j), 35);
  invoice.items[0] = {"APPRAISAL FEE FOR SERVICES RENDERED", Cut(merge.Line(5), 8)};
  // Item 1 stays blank as a gap below the fee. At most five descriptions follow, in items 2 to 6,
  // well within kItems.
  int next = 2;
  auto add = [&](const std::string& description) {
    invoice.items[next++].description = Cut(description, 64);
  };
  if (auto case_number = CaseNumber(merge)) add("Case Number : " + std::string(*case_number));
  if (!heading.borrower.empty()) add("Borrower : " + heading.borrower);
  add(heading.address);
  add(heading.city + ", " + heading.state + "   " + heading.zip);
  add(std::string(merge.Line(13)));
  invoice.total = Cut(merge.Line(5), 10);
  return invoice;
}

// Amounts are summed as doubles and brought back to whole cents at the end: 0.10 + 0.20 may be
// slightly off 0.30, but it rounds to 30 cents and prints "0.30".
std::string InvoiceTotal(const std::array<InvoiceItem, InvoiceData::kItems>& items) {
  double sum = 0;
  bool written_with_cents = false;
  for (const InvoiceItem& item : items) {
    sum += AmountValue(item.amount);
    // "300.00" and "25" give "325.00", since one amount with ".00" is enough. "300" and "25.50"
    // give "325.50" without it, because that total doesn't end in ".00".
    if (item.amount.find(".00") != std::string::npos) written_with_cents = true;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", std::round(sum * 100) / 100);
  std::string total = text;
  // Whole amounts give a whole total; cents that are there are never lost.
  if (!written_with_cents && total.ends_with(".00")) total.resize(total.size() - 3);
  return total;
}

void PrintInvoicePage(LaserPrinter& printer, int copies, const AddendumJob& job,
                      const InvoiceData& invoice) {
  if (copies <= 0) return;
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    InvoiceBody(out, job, invoice);
    return true;
  });
}

}  // namespace zeb
