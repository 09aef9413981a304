/*
 * Lists the comparables on the screen or the printer and closes with minimum, maximum and average.
 * PrintCompList reads each listed position into comp.record through ReadListedComp, writes it as
 * one line and adds it to the statistics, breaking pages as it goes. Output passes through a
 * Listing, which hides the difference between console and printer and remembers a printer failure
 * for the end. The shared comp.record is not put back afterwards: it holds the last comp read.
 */
#include <algorithm>
#include <cstdio>

#include "kit/screen/format_field.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/printer_control.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "kit/services/printer_setup_screen.h"
#include "market/comps/comp_memory.h"
#include "market/comps/comp_print.h"
#include "platform/dos/printer_stream.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb::comps {
namespace {

constexpr std::string_view kHeader =
    "         ID  ADDRESS                        PRICE   $/SF  SQFT DATE     BD BATH";
constexpr std::string_view kContinue = "Press <ENTER> to continue.. ";
constexpr std::string_view kNextPage = "Prepare Printer for Next Page then Press <ENTER> ... ";
constexpr const char* kLineEnd = "\r\n";
const std::string kDashes(79, '-');

// Where the lines go: the printer stream ('P') or the console.
class Listing {
 public:
  explicit Listing(bool printer) : printer_(printer) {}
  void Line(const std::string& text) { Write(text + kLineEnd); }
  void Write(const std::string& text) {
    if (!printer_) return ConsoleWrite(text);
    const PrintStatus s = ThePrinterStream().Write(text);
    // The first failure is kept; a later write that succeeds must not cover it.
    if (status_ == PrintStatus::kOk) status_ = s;
  }
  bool printer() const { return printer_; }
  bool failed() const { return status_ != PrintStatus::kOk; }

 private:
  bool printer_;
  PrintStatus status_ = PrintStatus::kOk;
};

void ClearListingScreen() {
  ScrollRect(0, 0, 24, 79, settings().TitleAttr, 0, false);
  SetCursor(0, 0);
}

void PrintTitle(Listing& out, const std::string& margin) {
  out.Line(margin + FormatField("LIST OF COMPARABLE SALES", 79, kCentredText, ' '));
  out.Line(margin + kDashes);
}

void PrintHeader(Listing& out, const std::string& margin) {
  out.Line(margin + std::string(kHeader));
  out.Line(margin + kDashes);
}

bool AskContinue() {
  // Only Esc stops; N goes on just as Y does.
  return AskKey(kContinue, settings().FieldAttr, "YN\x1B") != kEsc;
}

// Asks for the setup's go-ahead; false after Esc.
bool BeginPrint(std::string_view report_id) {
  // M opens the setup editor and then asks again, so the setup can be changed more than once
  // before printing.
  for (;;) {
    const Key key = AskKey("Press <ENTER> to begin print.  <M>odify printer... ",
                           settings().FieldAttr, " M\x1B");
    if (key == kEsc) return false;
    if (key != 'M') break;
    EditPrinterSetup(kProductCode, report_id);
  }
  // PrintCompList takes margin, page length and feed from the printer setup after this call, so
  // the setup must be retrieved here first.
  RetrievePrinterSetup(kProductCode, report_id);
  InitializePrinter();
  return true;
}

std::string NumberText(double value, const char* format, int width) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return FormatField(text, width, kNumberText, ' ');
}

}  // namespace

int32_t WholePricePerFoot(const CompRecord& r) {
  // Whole dollars, the fraction cut off: 150000 / 1620 gives 92. A comp without a living area
  // gives 0 instead of a division by zero.
  return r.LivingArea() > 0 ? r.SalesPrice() / r.LivingArea() : 0;
}

std::string CompListLine(const CompRecord& r) {
  char start[32];
  std::snprintf(start, sizeof start, "%11s ", std::string(r.Text(kId)).c_str());
  char end[32];
  std::snprintf(end, sizeof end, "%2d %-4s", r.Bedrooms(), std::string(r.Text(kBaths)).c_str());
  // The widths follow kHeader and add up to the 79 columns of the dashes: 12 up to the street
  // number, 29 for the address and its blanks, 31 for price to date with theirs, 7 for bedrooms
  // and baths. A change to one needs the same change in the heading.
  return start + FormatField(r.StreetNumber(), 6, kInteger32, ' ') + " " +
         FormatField(r.Text(kDirection), 1, kLeftText, ' ') + " " +
         FormatField(r.Text(kStreetName).substr(0, 19), 19, kLeftText, ' ') + " " +
         FormatField(r.SalesPrice(), 8, kNumber32, ' ') + " " +
         FormatField(float(WholePricePerFoot(r)), 6, kRealNumber2, ' ') + " " +
         FormatField(r.LivingArea(), 5, kNumber16, ' ') + " " +
         FormatField(r.Date(kClosedDate), 8, kDateRecord, ' ') + " " + end;
}

void CompListStatistics::Add(const CompRecord& r) {
  const int32_t price = r.SalesPrice(), area = r.LivingArea();
  // The whole-dollar figure, as printed, so the totals agree with the column above them. A comp
  // without area counts as 0 here.
  const double per_foot = WholePricePerFoot(r);
  price_sum += price;
  area_sum += area;
  per_foot_sum += per_foot;
  // The first comp sets both ends of each range, since a starting zero would remain the minimum.
  // The count must therefore go up only at the end.
  if (count == 0) {
    price_min = price_max = price;
    area_min = area_max = area;
    per_foot_min = per_foot_max = per_foot;
  } else {
    price_min = std::min(price_min, price);
    price_max = std::max(price_max, price);
    area_min = std::min(area_min, area);
    area_max = std::max(area_max, area);
    per_foot_min = std::min(per_foot_min, per_foot);
    per_foot_max = std::max(per_foot_max, per_foot);
  }
  ++count;
}

std::string StatisticsLines(const CompListStatistics& s, std::string_view margin) {
  // An empty list divides by 1, not by 0.
  const double n = s.count > 0 ? s.count : 1;
  char text[160];
  std::string out;
  const auto line = [&](const char* label, const std::string& price, double per_foot,
                        const std::string& area) {
    std::snprintf(text, sizeof text, "%s%32s%s %s %6.2f %s", std::string(margin).c_str(), "",
                  label, price.c_str(), per_foot, area.c_str());
    out += text;
    out += kLineEnd;
  };
  line("Minimum", NumberText(s.price_min, "%.0f", 8), s.per_foot_min, NumberText(s.area_min, "%.0f", 5));
  line("Maximum", NumberText(s.price_max, "%.0f", 8), s.per_foot_max, NumberText(s.area_max, "%.0f", 5));
  line("Average", NumberText(s.price_sum / n, "%.0f", 8), s.per_foot_sum / n,
       NumberText(s.area_sum / n, "%0.f", 5));
  return out;
}

std::string PrintMargin() {
  // A margin outside 0 to 19 is brought to the nearer end.
  return std::string(size_t(std::clamp<int>(printer_setup().LeftMargin(), 0, 19)), ' ');
}

void ReadListedComp(CompFile& comp, uint32_t position) {
  std::array<uint8_t, 255> key{};
  // The position for a direct read is handed over in the first four bytes of the record buffer,
  // which spoils the comp in it; this copy brings it back if the read fails.
  const CompRecord before = comp.record;
  auto bytes = comp.record.Bytes();
  StoreU32(bytes.data(), position);
  uint16_t length = kCompSize;
  const Status s = BtrieveOp(kGetDirect, comp.block(), bytes, length, key, 0, std::string_view("\x16", 1));
  // A comp gone since the search (another station deleted it): the error
  // line has been shown, and the buffer keeps the comp shown before.
  if (s != kOk && s != kDataBufferTooShort) comp.record = before;
  NormalizeComp(comp.record, s == kOk || s == kDataBufferTooShort ? length : kCompSize);
}

void PrintCompList(CompFile& comp, const CompList& list) {
  std::vector<uint8_t> line, stats1, stats2, number;
  // The takes stop at the first failure and leave the later blocks empty. That is why release
  // looks at each block, and why each way out of this function goes through it.
  const bool have = TakeMemory(line, 110) && TakeMemory(stats1, 80) && TakeMemory(stats2, 80) &&
                    TakeMemory(number, 50);
  const auto release = [&] {
    for (auto* block : {&line, &stats1, &stats2, &number})
      if (!block->empty()) ReleaseMemory(*block);
  };
  if (!have) return release();
  const Key where = AskKey("Print to (S)creen  (P)rinter? S", settings().FieldAttr, "SP\x1B");
  if (where == kEsc) return release();
  Listing out(where == 'P');
  std::string margin;
  // Lines used so far on the page or screen; the two heading lines on the screen.
  int lines = 2;
  if (out.printer()) {
    if (!BeginPrint("21")) return release();
    margin = PrintMargin();
    PrintTitle(out, margin);
    lines = 6;
  } else {
    ClearListingScreen();
  }
  PrintHeader(out, margin);
  const int page_length = printer_setup().PageLength();
  const bool tractor = printer_setup().TractorFeed() != 'N';
  CompListStatistics stats;
  // Without `statistics` the totals are left out. Without `finish` the closing form feed and reset
  // are left out too, as after Esc at the next-page prompt, when the page is already out.
  bool statistics = true, finish = true;
  for (int i = 0; i < list.Count(); ++i) {
    // Any waiting key is taken, but only Esc stops. On the screen this drops the totals; on the
    // printer, the check at the end of the loop still prints them for the comps listed so far.
    if (!out.printer() && KeyWaiting() && GetKey() == kEsc) {
      statistics = false;
      break;
    }
    ReadListedComp(comp, list.At(i));
    out.Line(margin + CompListLine(comp.record));
    stats.Add(comp.record);
    ++lines;
    // No page break after the last comp: the totals make their own check for room below.
    if (i == list.Count() - 1) break;
    // Two heading lines and 22 comps make 24, which leaves the last of the 25 rows for the prompt.
    if (!out.printer() && lines > 23) {
      if (!AskContinue()) {
        statistics = false;
        break;
      }
      ClearListingScreen();
      lines = 2;
      PrintHeader(out, margin);
    } else if (out.printer() && lines > page_length) {
      out.Write("\f");
      // Single sheets need a pause for the user to put in the next one; tractor paper runs on.
      if (!tractor && AskKey(kNextPage, settings().FieldAttr, "\x1B") == kEsc) {
        statistics = finish = false;
        break;
      }
      PrintTitle(out, margin);
      PrintHeader(out, margin);
      lines = 6;
    }
    if (out.printer() && KeyWaiting() && GetKey() == kEsc) break;
  }
  if (statistics) {
    // The totals take five lines with their dashes. After 19 lines they end at 24 and leave a row
    // for the prompt; from 20 on they need a fresh screen.
    if (!out.printer() && lines >= 20) {
      statistics = AskContinue();
      if (statistics) ClearListingScreen();
    } else if (out.printer() && lines > page_length - 6) {
      out.Write("\f");
      if (!tractor && AskKey(kNextPage, settings().FieldAttr, "\x1B") == kEsc)
        statistics = finish = false;
    }
  }
  if (statistics) {
    out.Line(margin + kDashes);
    std::string block = StatisticsLines(stats, margin);
    out.Write(block);
    out.Line(margin + kDashes);
  }
  if (!out.printer()) {
    // Holds the listing until a key is pressed, also after Esc, before the screen is cleared.
    AskContinue();
    ClearListingScreen();
  } else if (finish) {
    out.Write("\f");
    ResetPrinter();
  }
  if (out.failed())
    ShowMessageLine("Printer error: the comparables list was not printed in full.  Press any key...",
                    settings().FieldAttr);
  release();
}

}  // namespace zeb::comps
