// Title page: the property, the date of value, the client and the
// appraiser (or the user's own title form, macro 8000, for the last).
#include "laser/title_page.h"

#include <string>

#include "laser/page_cycle.h"
#include "laser/pcl_writer.h"
#include "laser/text_format.h"

namespace zeb {
namespace {

// The horizontal position of the texts on the built-in page, in PCL decipoints (720 to the inch):
// about 3.4 inches.
constexpr int kLeft = 2450;

void TitleBody(PrinterOutput& out, const AddendumJob& job) {
  const MergeTable& merge = job.merge;
  const HeadingFields& heading = job.heading;
  out.Write(FormOverlay(1300));
  out.Write(kTopLeftCorner);
  out.Write(kPageLines);
  out.Write(kHeadingFont);
  out.Write(TextAt(kLeft, 1440, "APPRAISAL OF"));
  out.Write(TextAt(kLeft, 1680, "THE PROPERTY LOCATED AT"));
  out.Write(TextAt(kLeft, 1920, ToUpper(heading.address)));
  out.Write(TextAt(kLeft, 2160, ToUpper(heading.city + ", " + heading.state + "  " + heading.zip)));
  out.Write(kBodyFont);
  out.Write(TextAt(kLeft, 3480, "as of"));
  out.Write(TextAt(kLeft, 3720, ToUpper(merge.Line(126))));
  out.Write(TextAt(kLeft, 5400, "for"));
  out.Write(TextAt(kLeft, 5640, ToUpper(merge.Line(24))));
  out.Write(TextAt(kLeft, 5880, merge.Line(25)));
  out.Write(TextAt(kLeft, 6000, merge.Line(26)));
  out.Write(TextAt(kLeft, 6120, merge.Line(27)));
  if (job.files.custom_form) {
    out.Write(CallMacro(8000));
    return;
  }
  out.Write(TextAt(kLeft, 7680, "by"));
  out.Write(TextAt(kLeft, 7920, ToUpper(merge.Line(131))));
  out.Write(TextAt(kLeft, 8160, merge.Line(132)));
  out.Write(TextAt(kLeft, 8280, merge.Line(133)));
}

}  // namespace

void PrintTitlePage(LaserPrinter& printer, int copies, AddendumJob& job) {
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    // The order of the two tests matters: RunTemplate is tried when a template is named, and a
    // false result from it falls back to the built-in page. The choice is made inside the
    // callback, so it is repeated for each copy and a second copy runs the template again.
    if (job.files.title_template.empty() || !job.templates.RunTemplate(job.files.title_template, out))
      TitleBody(out, job);
    return true;
  });
}

}  // namespace zeb
