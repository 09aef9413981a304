// Comparable photograph pages. Each comparable has its own third of the
// page, d apart; the photo layout form spaces them a little wider.
#include "laser/comp_photo_page.h"

#include <string>

#include "laser/page_cycle.h"
#include "laser/page_heading.h"
#include "laser/pcl_writer.h"
#include "laser/photo_pages.h"
#include "laser/text_format.h"

namespace zeb {
namespace {

constexpr int kTop = 959;  // y0 of the first comparable
constexpr std::string_view kLabels[] = {"Price", "Price/SF",   "Date",
                                        "Age",   "Room Count", "Living Area"};

// Distance from the first comparable down to comparable k, counted from 0. The plain form gives 0,
// 2806 and 5612; with the photo switch the extras give 0, 3050 and 5978.
int Offset(int k, bool photo_switch) {
  int offset = 2806 * k;
  if (photo_switch) offset += k == 1 ? 244 : k == 2 ? 366 : 0;
  return offset;
}

// Text goes out grouped by font, since a font stays selected until the next selection. The values
// in the last loop select none themselves, so they print in whatever font is in force after
// PageHeadingBlock.
void CompPage(PrinterOutput& out, const AddendumJob& job, int first) {
  const bool s = job.photo_switch;
  const int x = 4181 + (s ? 310 : 0);
  PhotoPageTitle(out, s);
  out.Write(kBodyFont);
  for (int k = 0; k < 3; ++k)
    out.Write(TextAt(x, kTop + 610 + Offset(k, s), "COMPARABLE  #" + std::to_string(first + k)));
  out.Write(kSmallFont);
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 6; ++j)
      out.Write(TextAt(x, kTop + 1220 + 122 * j + Offset(k, s), kLabels[j]));
  }
  out.Write(kSmallBoldFont696);
  for (int k = 0; k < 3; ++k) out.Write(TextAt(x, kTop + 2074 + Offset(k, s), "Value Indication"));
  PageHeadingBlock(out, job.heading, s);
  for (int k = 0; k < 3; ++k) {
    const int start = CompBlockStart(first + k);
    auto field = [&](int f) { return std::string(job.merge.Line(start + f)); };
    const int y = kTop + Offset(k, s);
    out.Write(TextAt(x, y + 854, field(0)));
    out.Write(TextAt(x, y + 976, field(1)));
    // From here to y + 1708 and y + 1830 the values share the rows of kLabels, 1220 + 122 * j, so
    // a change of label order needs the same change here.
    out.Write(TextAt(x, y + 1220, PadLeft("$" + field(3), 20)));
    out.Write(TextAt(x, y + 1342, PadLeft(field(4), 20)));
    out.Write(TextAt(x, y + 1464, PadLeft(field(11), 20)));
    out.Write(TextAt(x, y + 1586, PadLeft(field(13), 20)));
    out.Write(TextAt(x, y + 1708, PadLeft(field(14) + "-" + field(15) + "-" + field(16), 20)));
    out.Write(TextAt(x, y + 1830, PadLeft(field(17), 20)));
    out.Write(TextAt(x, y + 2074, PadLeft("$" + field(20), 20)));
  }
}

}  // namespace

int CompBlockStart(int n) { return n <= 3 ? 59 + 21 * (n - 1) : 135 + 21 * (n - 4); }

bool CompsFourToSixEmpty(const MergeTable& merge) {
  for (int n = 4; n <= 6; ++n) {
    if (!merge.Line(CompBlockStart(n)).empty()) return false;
  }
  return true;
}

void PrintCompPhotoPage(LaserPrinter& printer, int copies, const AddendumJob& job, int first) {
  // Returning before PrintPageCopies keeps even the printer's initialization from being sent.
  if (first == 4 && CompsFourToSixEmpty(job.merge)) return;
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    CompPage(out, job, first);
    return true;
  });
}

}  // namespace zeb
