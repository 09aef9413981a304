// Subject and extra photograph pages. The photo layout moves the captions
// to the places of its own form.
#include "laser/photo_pages.h"

#include "laser/page_cycle.h"
#include "laser/page_heading.h"
#include "laser/pcl_writer.h"

namespace zeb {

// Sends the form overlay first, then the corner, the line setting, the heading font and the title.
// The title row is 409, or 409 - 225 = 184 with the photo layout; its column stays 2087.
void PhotoPageTitle(PrinterOutput& out, bool photo_switch) {
  const int s = photo_switch ? 1 : 0;
  out.Write(FormOverlay(s ? 1307 : 1302));
  out.Write(kTopLeftCorner);
  out.Write(kPageLines);
  out.Write(kHeadingFont);
  out.Write(TextAt(2087, 409 - 225 * s, "PHOTOGRAPH ADDENDUM"));
}

void PrintSubjectPhotoPage(LaserPrinter& printer, int copies, const AddendumJob& job) {
  const int s = job.photo_switch ? 1 : 0;
  // The captions share one column, 4031 or 4501. Their rows shift by a different amount for each
  // photograph: 20 up for the first, 200 down for the second and 360 down for the third.
  const int x = 4031 + 470 * s;
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    PhotoPageTitle(out, job.photo_switch);
    // PhotoPageTitle leaves the heading font selected, so the captions need their own font before
    // the first of them.
    out.Write(kBodyFont);
    out.Write(TextAt(x, 2279 - 20 * s, "FRONT OF"));
    out.Write(TextAt(x, 2399 - 20 * s, "SUBJECT PROPERTY"));
    out.Write(TextAt(x, 5039 + 200 * s, "REAR OF"));
    out.Write(TextAt(x, 5159 + 200 * s, "SUBJECT PROPERTY"));
    out.Write(TextAt(x, 7919 + 360 * s, "STREET SCENE"));
    PageHeadingBlock(out, job.heading, job.photo_switch);
    return true;
  });
}

void PrintExtraPhotoPage(LaserPrinter& printer, int copies, const AddendumJob& job,
                         const ExtraPhotoCaptions& captions) {
  const int s = job.photo_switch ? 1 : 0;
  const int x = 4031 + 470 * s;
  // Only the first row depends on the layout (2279 or 2259). The other five hold for both and
  // don't follow the shifts of the subject page.
  const int rows[6] = {2279 - 20 * s, 2399, 5039, 5159, 7919, 8039};
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    PhotoPageTitle(out, job.photo_switch);
    out.Write(kBodyFont);
    for (int i = 0; i < 6; ++i) out.Write(TextAt(x, rows[i], captions[i]));
    PageHeadingBlock(out, job.heading, job.photo_switch);
    return true;
  });
}

}  // namespace zeb
