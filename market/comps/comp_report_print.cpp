/*
 * Prints the full report of the listed comps, one to a page. After the start prompt it loads the
 * printer setup, then for each listed position reads the comp into the file's buffer, builds its
 * page as text and writes it, filling up or ejecting the sheet afterwards. The shared printer
 * setup decides margin, page length, laser handling and the pause between sheets, so it must be
 * loaded before the page loop.
 */
#include <cstdarg>
#include <cstdio>

#include "kit/screen/format_field.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/services/printer_control.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "kit/services/printer_setup_screen.h"
#include "market/comps/comp_print.h"
#include "platform/dos/printer_stream.h"

namespace zeb::comps {
namespace {

constexpr const char* kLineEnd = "\r\n";

// One printf-formatted piece of a page line.
std::string Piece(const char* format, ...) {
  // A piece longer than 255 characters is cut off here, not written past the buffer.
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A string_view need not end in a NUL, which %s requires. The copy lives until the end of the full
// expression, so its c_str() may be passed straight to Piece.
std::string S(std::string_view text) { return std::string(text); }

std::string AddressText(const CompRecord& r) {
  std::string out;
  // Number and direction bring their own trailing blank, so a missing one leaves no gap: 12, "N"
  // and "Elm" give "12 N Elm", and the name alone gives "Elm".
  if (r.StreetNumber() != 0) out = Piece("%lu ", (unsigned long)r.StreetNumber());
  if (!r.Text(kDirection).empty()) out += S(r.Text(kDirection)) + " ";
  return out + S(r.Text(kStreetName));
}

std::string TwoColumns(const std::string& m, const char* left_label, const std::string& left,
                       const char* right_label, const std::string& right) {
  // The left half takes 7 + 24 = 31 columns, the same as in Wide (31) and Short (11 + 20), which
  // keeps the right-hand labels in one column. The widths only pad: a longer text is not cut but
  // pushes the rest of the line to the right.
  return Piece("%s%-7s%-24s%-15s%s", m.c_str(), left_label, left.c_str(), right_label, right.c_str());
}

std::string Wide(const std::string& m, std::string_view left, const char* label,
                 std::string_view value) {
  return Piece("%s%-31s%-15s%s", m.c_str(), S(left).c_str(), label, S(value).c_str());
}

std::string WideTwo(const std::string& m, std::string_view left, const char* label,
                    std::string_view one, std::string_view two) {
  return Piece("%s%-31s%-15s%-12s%s", m.c_str(), S(left).c_str(), label, S(one).c_str(), S(two).c_str());
}

std::string Short(const std::string& m, const char* left_label, std::string_view left,
                  const char* right_label, std::string_view right) {
  return Piece("%s%-11s%-20s%-15s%s", m.c_str(), left_label, S(left).c_str(), right_label, S(right).c_str());
}

std::string Date(const CompRecord& r, size_t offset) {
  return FormatField(r.Date(offset), 8, kDateRecord, ' ');
}

// Only the printer's name decides, in either case of letters; no other setting is looked at.
bool LaserMode() { return FindNoCase(Trim(printer_setup().PrinterName()), "laser") > 0; }

}  // namespace

std::string CompReportPage(const CompRecord& r, std::string_view margin_text) {
  const std::string m(margin_text);
  // Without an area the price per foot stays empty, where PricePerFoot() would print as zero.
  const std::string per_foot = r.LivingArea() > 0 ? Trim(FormatField(r.PricePerFoot(), 8, kRealNumber2, ' ')) : "";
  std::vector<std::string> lines = {
      TwoColumns(m, "ID", Trim(r.Text(kId)), "Address", AddressText(r)),
      TwoColumns(m, "Map", S(r.Text(kMapReference)), "Price", Trim(FormatField(r.SalesPrice(), 8, kNumber32, ' '))),
      TwoColumns(m, "Neigh.", S(r.Text(kNeighborhood)), "SqFt Liv.", Trim(FormatField(r.LivingArea(), 5, kNumber16, ' '))),
      TwoColumns(m, "Lot #", S(r.Text(kLotNumber)), "Price/SF", per_foot),
      Piece("%s%-7s%-8s%-16s%-15s%s", m.c_str(), "Size",
            FormatField(r.SiteAcres(), 8, kRealNumber3, ' ').c_str(), "acres", "Source",
            S(r.Text(kDataSource)).c_str()),
      TwoColumns(m, "Type", S(r.Text(kPropertyType)), "Contract Date", Date(r, kContractDate)),
      Piece("%s%-7s%-5s%-4s%-2s%-10s%-3s", m.c_str(), "Built",
            FormatField(r.YearBuilt(), 4, kInteger16, ' ').c_str(), "New", S(r.Text(kNew)).c_str(),
            "Remodeled", S(r.Text(kRemodeled)).c_str()) +
          Piece("%-15s%s", "Date Closed", Date(r, kClosedDate).c_str()),
      WideTwo(m, r.Text(kExtra1), "Financing", r.Text(kFinancing1), r.Text(kFinancing2)),
      Wide(m, r.Text(kExtra2), "Location", r.Text(kLocation)),
      Wide(m, r.Text(kExtra3), "Site/View", r.Text(kSiteView)),
      Wide(m, r.Text(kExtra4), "Design", r.Text(kDesign)),
      Wide(m, r.Text(kExtra5), "Quality", r.Text(kQuality)),
      Short(m, "Status", r.Text(kStatus), "Age", r.Text(kAge)),
      Short(m, "File#", r.Text(kFileNumber), "Condition", r.Text(kCondition)),
      Piece("%s%-11s%-20s", m.c_str(), "Modified", Date(r, kModifiedDate).c_str()) +
          Piece("%-6s%-4s", "Rooms", FormatField(r.TotalRooms(), 2, kInteger16, ' ').c_str()) +
          Piece("%-8s%-4s%-6s%s", "Bedrooms", FormatField(r.Bedrooms(), 2, kInteger16, ' ').c_str(),
                "Baths", S(r.Text(kBaths)).c_str()),
      WideTwo(m, "", "Basement", r.Text(kBasement1), r.Text(kBasement2)),
      Wide(m, "", "Utility", r.Text(kUtility)),
      Wide(m, "", "Heat/Cool", r.Text(kHeatingCooling)),
      Wide(m, "", "Garage", r.Text(kGarage)),
      WideTwo(m, "", "Porch,Pat,Pool", r.Text(kPorches1), r.Text(kPorches2)),
      WideTwo(m, "", "Special Energy", r.Text(kEnergy1), r.Text(kEnergy2)),
      Wide(m, "", "Fireplace", r.Text(kFireplace)),
      WideTwo(m, "", "Other", r.Text(kOther1), r.Text(kOther2)),
      WideTwo(m, "", "Common Elmnts", r.Text(kCommon1), r.Text(kCommon2)),
      Piece("%s%31s%-15s%-8s", m.c_str(), "", "Mo. Assesment",
            FormatField(r.Assessment(), 6, kRealNumber2, ' ').c_str()) +
          Piece("%-15s%s", "Leasehold/Fee", S(r.Text(kLeasehold)).c_str()),
  };
  std::string page;
  for (const std::string& line : lines) page += line + kLineEnd;
  return page;
}

void PrintCompReports(CompFile& comp, const CompList& list) {
  // Modifying the setup leads back to the same question, so it can be changed repeatedly; Esc
  // leaves before anything is sent to the printer.
  for (;;) {
    const Key key = AskKey("Press <ENTER> to begin print.  <M>odify printer... ",
                           settings().FieldAttr, " M\x1B");
    if (key == kEsc) return;
    if (key != 'M') break;
    EditPrinterSetup(kProductCode, "20");
  }
  // Must come before LaserMode and PrintMargin, which read the setup loaded here.
  RetrievePrinterSetup(kProductCode, "20");
  InitializePrinter();
  const bool laser = LaserMode();
  const std::string margin = PrintMargin();
  PrinterStream& printer = ThePrinterStream();
  PrintStatus status = PrintStatus::kOk;
  const auto write = [&](std::string_view text) {
    const PrintStatus s = printer.Write(text);
    // Keeps the first failure, so a later successful write cannot hide it. Printing goes on
    // meanwhile and the message comes once, at the end.
    if (status == PrintStatus::kOk) status = s;
  };
  for (int i = 0; i < list.Count(); ++i) {
    // Overwrites comp.record, so whatever the caller had in that buffer is gone after the print.
    ReadListedComp(comp, list.At(i));
    write(CompReportPage(comp.record, margin));
    // A laser printer ends the sheet with a form feed; the others get blank lines up to the page
    // length.
    if (laser) {
      write("\f");
      printer.Flush();
      write("\x1B&f5X");
      printer.Flush();
    } else {
      for (int line = 26; line <= printer_setup().PageLength(); ++line) write(kLineEnd);
    }
    // KeyWaiting is asked first because GetKey alone would stop the print until a key came. A key
    // other than Esc is consumed and printing continues.
    if (KeyWaiting() && GetKey() == kEsc) return;
    // Single sheets need a pause for the next one, but not after the last comp.
    if (printer_setup().TractorFeed() == 'N' && i + 1 < list.Count() &&
        AskKey("Prepare Printer for Next Page then Press <ENTER> ... ", settings().FieldAttr,
               " \x1B") == kEsc)
      return;
  }
  ResetPrinter();
  if (status != PrintStatus::kOk)
    ShowMessageLine("Printer error: the comp reports were not printed in full.  Press any key...",
                    settings().FieldAttr);
}

}  // namespace zeb::comps
