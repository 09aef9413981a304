// The transmittal letter: date, client's address, the RE: block, the
// paragraphs broken into lines of 66 characters, the value and the
// signature block. y runs down the page in decipoints.
#include "laser/letter_page.h"

#include <string>
#include <vector>

#include "kit/screen/format_field.h"
#include "kit/screen/memory.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "laser/page_cycle.h"
#include "laser/pcl_writer.h"
#include "laser/text_format.h"

namespace zeb {
namespace {

// There are 720 decipoints to the inch, so a kLine of 120 gives six lines to the inch.
constexpr int kLeft = 500, kIndent = 920, kLine = 120;
constexpr int kParagraphWidth = 66;

// Writes the letter from top to bottom and keeps the height reached in y_. Every call moves down
// by its advance before it writes, so calls have to come in page order and the gap belongs to the
// line below it.
class LetterWriter {
 public:
  explicit LetterWriter(PrinterOutput& out) : out_(out) {}

  void At(int advance, int h, std::string_view text) {
    y_ += advance;
    out_.Write(TextAt(h, y_, text));
  }
  void Line(int advance, std::string_view text) { At(advance, kLeft, text); }

  // The text broken at blanks into lines of at most 66 characters.
  void Paragraph(int gap, std::string_view text) {
    // NextTextChunk is given the whole text each time and keeps its place in this shared setting.
    // Without the reset a paragraph would begin where the last one stopped.
    settings().CursorOffset = 0;
    // The gap applies to the first line only: a paragraph of three lines with gap 240 moves y by
    // 240 + 120 + 120 = 480. An empty text writes nothing and moves nothing.
    int advance = gap;
    for (std::string line = NextTextChunk(text, kParagraphWidth); !line.empty();
         line = NextTextChunk(text, kParagraphWidth)) {
      Line(advance, line);
      advance = kLine;
    }
  }

 private:
  PrinterOutput& out_;
  // The date, with advance 0, lands exactly here; the client's first line follows at 1640 + 480 =
  // 2120.
  int y_ = 1640;
};

void LetterBody(PrinterOutput& out, const AddendumJob& job) {
  const MergeTable& merge = job.merge;
  const HeadingFields& h = job.heading;
  // A form overlay left on by an earlier page would print under the letter, so it goes off before
  // any text.
  out.Write(kOverlayOff);
  out.Write(kFixedFont);
  LetterWriter letter(out);
  letter.Line(0, FormatField(job.today, 20, kLongDateText, ' '));
  letter.Line(480, merge.Line(24));
  // A blank merge line still takes its 120 decipoints, so a short address does not pull up what
  // follows.
  for (int n = 25; n <= 27; ++n) letter.Line(kLine, merge.Line(n));
  letter.Line(360, "RE:");
  // Advance 0 keeps this on the height of "RE:", further right; the next two lines go below it at
  // the same indent.
  letter.At(0, kIndent, "Appraisal of " + h.address);
  letter.At(kLine, kIndent, Trim(h.borrower));
  letter.At(kLine, kIndent, h.city + ", " + h.state + "   " + h.zip);
  letter.Paragraph(360,
                   "In accordance with your  request,  I have personally inspected and prepared an "
                   "appraisal  report  of  the  real  property  located at " +
                       h.address + " in the city of " + h.city + ", " + h.state + ".");
  letter.Paragraph(240,
                   "The purpose of this appraisal is  to  estimate the market value of the property "
                   "described in the body of this appraisal report.");
  letter.Paragraph(240,
                   "Enclosed please find the appraisal  report which describes certain data "
                   "gathered during  our  investigation  of  the  property.   The methods of "
                   "approach and reasoning  in the valuation of the various physical and economic  "
                   "factors  of  the  subject property are con- tained in this report.");
  // The sentence ends in "is:" and is completed by the value line, so the two must stay together.
  letter.Paragraph(240,
                   "An inspection of the property  and  a  study of pertinent factors, including "
                   "valuation trends  and  an analysis of neighborhood data, led the appraiser to "
                   "the conclusion  that  the market value, as of " +
                       std::string(merge.Line(126)) + ", is:");
  // The dollar sign is joined on before centring, and the width is that of the paragraphs, so the
  // amount sits in the middle of the text above.
  letter.Line(240, FormatField("$ " + std::string(merge.Line(127)), kParagraphWidth, kCentredText,
                               ' '));
  letter.Paragraph(240,
                   "The opinion of value expressed  in  this report is contingent upon the Limiting "
                   "Conditions attached to this report.");
  letter.Paragraph(240,
                   "It has been a pleasure  to  assist  you;  if  I may  be of further service to "
                   "you in the future, please let me know.");
  letter.Line(360, "Respectfully submitted,");
  letter.Line(360, ToUpper(merge.Line(131)));
  letter.Line(240, std::string(30, '_'));
  letter.Line(kLine, merge.Line(128));
}

}  // namespace

void PrintLetterPage(LaserPrinter& printer, int copies, AddendumJob& job) {
  // The letter's paragraphs need working memory; when even this little is
  // short, the letter is left out rather than printed half.
  std::vector<uint8_t> work;
  // Leaving here, before PrintPageCopies, means that nothing of the letter reaches the printer.
  if (!TryAllocate(work, 1000)) return;
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    // The built-in letter is written when there is no template path or when RunTemplate returns
    // false; the path is tested first, so an empty one is never run.
    if (job.files.letter_template.empty() ||
        !job.templates.RunTemplate(job.files.letter_template, out))
      LetterBody(out, job);
    return true;
  });
}

}  // namespace zeb
