// Composing the plain addendum line by line, filling every page to its
// length.
#include "comments/plain_addendum.h"

#include <algorithm>
#include <cstdio>

#include "comments/print_lines.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/printer_control.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "kit/services/printer_setup_screen.h"
#include "platform/dos/printer_stream.h"

namespace zeb {
namespace {

constexpr int kLineWidth = 87, kFootLines = 8, kMaxMargin = 19, kMessageRow = 23;
constexpr int kHeadingLines = 3, kDefaultPageLength = 66;

// A page too short for the heading and one line under the foot room would
// start new pages for ever; such a setup prints on pages of the default
// length.
int UsablePageLength(int page_length) {
  // For example, 12 - 8 = 4 is above 3, so 12 is the shortest length kept; 11 - 8 = 3 is not, so
  // 11 becomes 66.
  return page_length - kFootLines > kHeadingLines ? page_length : kDefaultPageLength;
}
constexpr std::string_view kLineEnd = "\r\n";

// Prints one addendum to the shared printer stream. count_ is the number of the line printed next,
// so line ends below the heading must go through LineEnd, or the page breaks drift.
class PlainPages {
 public:
  // The clamp turns a negative margin into 0 before the cast to an unsigned size.
  PlainPages(std::string_view file_number, int page_length, int left_margin)
      : file_number_(Trim(file_number)),
        page_length_(UsablePageLength(page_length)),
        margin_(size_t(std::clamp(left_margin, 0, kMaxMargin)), ' ') {}

  void Print(const AddendumTexts& texts) {
    NewPage();
    for (int i = 0; i < kSectionCount; ++i)
      if (!texts.comments[i].empty()) Comment(kCommentSections[i].heading, texts.comments[i]);
    // NewPage fills only the page before the one it starts, so the last page is filled here.
    FillPage();
    ThePrinterStream().Flush();
  }

 private:
  void Comment(std::string_view heading, std::string_view text) {
    const int lines = CountPrintLines(text, kLineWidth);
    // The count stops at 5, so a long comment need not fit whole: at 66 lines it starts on this
    // page while count_ is at most 53, as 5 + 53 = 58.
    if (page_length_ - kFootLines < lines + count_) NewPage();
    if (!first_on_page_) LineEnd();
    first_on_page_ = false;
    Line(heading);
    // CountPrintLines moved the offset; without this reset the loop would not begin at the start
    // of the text.
    settings().CursorOffset = 0;
    for (std::string line = NextPrintLine(text, kLineWidth); !line.empty();
         line = NextPrintLine(text, kLineWidth)) {
      if (page_length_ - kFootLines < count_) NewPage();
      Line(line);
      // A page begun inside this loop set the flag again; clearing it gives the next comment its
      // separating blank line.
      first_on_page_ = false;
    }
  }

  void NewPage() {
    if (page_ > 0) {
      FillPage();
      ThePrinterStream().Flush();
    }
    ++page_;
    char heading[160];
    const std::string file = "File No. " + file_number_;
    // Both titles are 28 characters long, so the file number keeps its column. The longest
    // heading, 19 + 34 + 28 + 60 = 141, fits the buffer.
    std::snprintf(heading, sizeof heading, "%s%34s%s%25s", margin_.c_str(), "",
                  page_ == 1 ? "ADDITIONAL COMMENTS         " : "ADDITIONAL COMMENTS  (cont.)",
                  file.substr(0, 60).c_str());
    Send(heading);
    Send(kLineEnd);
    Send(kLineEnd);
    count_ = kHeadingLines;
    first_on_page_ = true;
  }

  // Stops with count_ one past the page length, when exactly page_length_ line ends have been sent
  // for the page.
  void FillPage() {
    while (count_ <= page_length_) LineEnd();
  }

  void Line(std::string_view text) {
    Send(margin_);
    Send(text);
    LineEnd();
  }

  void LineEnd() {
    Send(kLineEnd);
    ++count_;
  }

  static void Send(std::string_view bytes) { ThePrinterStream().Write(bytes); }

  const std::string file_number_;
  const int page_length_;
  const std::string margin_;
  int page_ = 0;
  int count_ = 0;
  bool first_on_page_ = true;
};

// The question before printing; false after Esc.
bool ConfirmPrint() {
  for (;;) {
    const Key key = AskKey("Press <ENTER> to print Extended Comments.  <M>odify printer... ",
                           settings().FieldAttr, " M\x1B");
    if (key == kEsc) return false;
    if (key != 'M') return true;
    EditPrinterSetup(kCommentsSetupProduct, kCommentsSetupId);
  }
}

}  // namespace

bool PrintPlainAddendum(const AddendumTexts& texts, bool ask) {
  if (ask && !ConfirmPrint()) return false;
  // Retrieved after the question, because M there edits the setup under these same ids.
  RetrievePrinterSetup(kCommentsSetupProduct, kCommentsSetupId);
  InitializePrinter();
  const PrinterSetup& setup = printer_setup();
  PlainPages(texts.file_number, setup.PageLength(), setup.LeftMargin()).Print(texts);
  ResetPrinter();
  ClearLine(kMessageRow, settings().NormalAttr);
  ShowPrintOutcome();
  return true;
}

}  // namespace zeb
