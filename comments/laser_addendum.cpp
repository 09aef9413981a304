// Composing the laser addendum page by page.
#include "comments/laser_addendum.h"

#include <algorithm>
#include <cstdio>

#include "comments/print_lines.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/init_settings.h"
#include "kit/services/printer_control.h"
#include "platform/dos/printer_stream.h"

namespace zeb {
namespace {

// Turns the non-empty extended comments into PCL pages and writes them straight to the printer
// stream. PrintLaserAddendum sets the paper, lets one LaserPages object lay out the comments in
// section order, and then ends the job. The layout tracks its position twice, in decipoints for
// the cursor commands and in dots for the page limits. Both must move together: 120 decipoints and
// 50 dots are each a sixth of an inch.
constexpr int kLineWidth = 93;
// Vertical positions in decipoints, line positions in dots.
constexpr int kFirstY = 860, kLineStep = 120, kFirstLine = 368, kLineDots = 50;
// A comment starts a new page when its lines would not fit: at line position 2368, 29 lines give
// 3818 and stay, 30 give 3868 and move. This limit is about a line below the page end because the
// heading takes one more step first.
constexpr int kCommentStartLimit = 3819, kPageEndLimit = 3870;
constexpr int kMessageRow = 23;
constexpr int kLegalPaper = 3;  // Esc&l3A

constexpr std::string_view kHeadingFont = "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s3b4T";
constexpr std::string_view kBodyFont = "\x1B(9210X";

// All measures are in dots; `fill` 2 shades with `shade` percent gray, 0 draws solid and ignores
// `shade`.
struct Rectangle {
  int shade, x, y, width, height, fill;
};
// The left band with its rules, then the frame.
constexpr Rectangle kFrame[] = {
    {20, 5, 318, 49, 3550, 2},  {20, 5, 318, 1, 3550, 0}, {20, 53, 318, 1, 3550, 0},
    {20, 5, 318, 49, 1, 0},     {20, 5, 3868, 49, 1, 0},  {0, 5, 318, 4, 3550, 0},
    {0, 2380, 318, 4, 3550, 0}, {0, 5, 318, 2379, 4, 0},  {0, 5, 3868, 2379, 4, 0},
};

std::string Format(const char* format, auto... values) {
  char buffer[160];
  const int n = std::snprintf(buffer, sizeof buffer, format, values...);
  // snprintf returns the length it wanted, so the count is capped at the 159 characters that fit;
  // a failure gives an empty string.
  return std::string(buffer, size_t(n < 0 ? 0 : std::min(n, int(sizeof buffer) - 1)));
}

std::string BodyFont() {
  return std::string(kBodyFont) +
         Format("\x1B&k%.3fH", double(init_settings().BodyFontMotionIndex()));
}

// The text is appended outside Format, so a long one is not cut to that buffer.
std::string At(int x, int y, std::string_view text) {
  return Format("\x1B&a%dH\x1B&a%dV", x, y) + std::string(text);
}

class LaserPages {
 public:
  explicit LaserPages(std::string_view file_number) : file_number_(file_number) {}

  void Print(const AddendumTexts& texts) {
    NewPage();
    for (int i = 0; i < kSectionCount; ++i)
      if (!texts.comments[i].empty()) Comment(kCommentSections[i].heading, texts.comments[i]);
    Send("\f");
    ThePrinterStream().Flush();
  }

 private:
  void Comment(std::string_view heading, std::string_view text) {
    const int lines = CountPrintLines(text, kLineWidth);
    if (lines * kLineDots + line_ >= kCommentStartLimit) NewPage();
    if (!first_on_page_) Advance();
    first_on_page_ = false;
    Send(std::string(kHeadingFont) + At(179, y_, heading));
    Send(BodyFont());
    // The NextPrintLine calls below repeat the same arguments, so the place reached in the text
    // lives in this setting and has to start at 0.
    settings().CursorOffset = 0;
    for (std::string line = NextPrintLine(text, kLineWidth); !line.empty();
         line = NextPrintLine(text, kLineWidth)) {
      Advance();
      // Below a heading at the top, 70 lines fit (368 + 70 * 50 = 3868); the 71st opens a new page
      // at its first position, without repeating the heading.
      if (line_ >= kPageEndLimit) NewPage();
      first_on_page_ = false;
      Send(At(179, y_, line));
    }
    Advance();
  }

  void Advance() {
    y_ += kLineStep;
    line_ += kLineDots;
  }

  void NewPage() {
    if (page_ > 0) {
      Send("\f");
      ThePrinterStream().Flush();
    }
    Send(LaserPageHeader(++page_, file_number_));
    y_ = kFirstY;
    line_ = kFirstLine;
    first_on_page_ = true;
  }

  static void Send(std::string_view bytes) { ThePrinterStream().Write(bytes); }

  const std::string file_number_;
  int page_ = 0;
  int y_ = kFirstY;
  int line_ = kFirstLine;
  bool first_on_page_ = true;
};

}  // namespace

std::string LaserPageHeader(int page, std::string_view file_number) {
  std::string pcl = "\x1B&l0O\x1B(0U\x1B(s0p12.0000h9.8400v0s0b130T";
  pcl += "\x1B&k9.7561H\x1B&a0H\x1B&a119V\x1B&l48D\x1B&l6E\x1B&l6D";
  pcl += "\x1B&l0O\x1B(8U\x1B(s0p10h12v0s0b3T";
  pcl += "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T";
  pcl += At(2104, 471, page == 1 ? "ADDITIONAL COMMENTS" : "ADDITIONAL COMMENTS  (cont.)");
  pcl += "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s3b125T";
  pcl += At(4564, 726, "File No.");
  for (const Rectangle& r : kFrame)
    pcl += Format("\x1B*c%dG\x1B*p%dX\x1B*p%dY\x1B*c%dA\x1B*c%dB\x1B*c%dP", r.shade, r.x, r.y,
                  r.width, r.height, r.fill);
  pcl += "\x1B&l0O\x1B(0U\x1B(s1p6.0000v0s0b125T";
  pcl += At(2174, 9409, kAddendumVendorLine);
  // Leaves the body font selected: a comment running over onto this page goes on without sending
  // its font again.
  pcl += BodyFont() + At(4900, 740, Trim(file_number));
  return pcl;
}

void PrintLaserAddendum(const AddendumTexts& texts) {
  const Settings& s = settings();
  PutText(kMessageRow, 0, s.BorderAttr, "Printing Additional Comments. please wait...");
  // The pages are composed for legal paper and select none: a PDF printer
  // is told so, as a LaserJet's tray would hold legal for this addendum.
  ThePrinterStream().SetPaper(kLegalPaper);
  LaserPages(texts.file_number).Print(texts);
  ThePrinterStream().ReopenOnPrn();  // the job ends here, whole
  ThePrinterStream().SetPaper(0);
  ClearLine(kMessageRow, s.NormalAttr);
  ShowPrintOutcome();
}

}  // namespace zeb
