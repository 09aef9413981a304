// The laser files of the sample set. The templates read the sample report's
// merge lines and report offsets. The forms and the fonts are PCL of our
// own making: each form is a macro of rules, shaded areas and printed
// labels, and each font a bitmap soft font, all made permanent so that they
// survive the printer reset between jobs. The pages are laid out for legal
// paper, whose logical page is 2400 x 4200 dots (8 x 14 in), which the
// sample printer setup selects.
#include "parent/sample_laser_files.h"

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>
#include <string_view>

#include "parent/soft_font.h"

namespace zeb {
namespace {

// Lines of the alternate certification, printed one per line as they
// stand: each fits the width of the certification form in its small font.
constexpr const char* kCertification[] = {
    "I certify that, to the best of my knowledge and belief, the statements of fact contained in "
    "this report are true and correct.",
    "The reported analyses, opinions and conclusions are limited only by the reported assumptions "
    "and limiting conditions, and are my",
    "   personal, unbiased professional analyses, opinions and conclusions.",
    "I have no present or prospective interest in the property that is the subject of this report, "
    "and no personal interest or bias",
    "   with respect to the parties involved.",
    "My compensation is not contingent upon the reporting of a predetermined value or direction in "
    "value that favors the cause of the",
    "   client, the amount of the value estimate, the attainment of a stipulated result, or the "
    "occurrence of a subsequent event.",
    "My analyses, opinions and conclusions were developed, and this report has been prepared, in "
    "conformity with the Uniform",
    "   Standards of Professional Appraisal Practice.",
    "I have made a personal inspection of the property that is the subject of this report.",
    "No one provided significant professional assistance to the person signing this report.",
};

// The title page: the subject in a framed, shaded band, the effective
// date, the client and the appraiser.
constexpr std::string_view kTitleTemplate = R"(; zebtitle.tpl - title page of the appraisal report
FONT HVB12
JUST CENT
SPAC 0.25
GRAY 0
PATT 0
CURS 0, 0
CALL 1300
BOX 0.65, 0.5, 12.0, 6.7, 2
GRAY 10
BOX 1.05, 1.7, 1.55, 5.9, 0
GRAY 0
CURS 4.0, 1.25
TEXT APPRAISAL REPORT
CURS 4.0, 2.05
TEXT OF THE PROPERTY LOCATED AT
TEXT @TOUPPER(7)
TEXT @TOUPPER(9), @TOUPPER(11)  @FIELD(12)
FONT HVB10
SPAC 0.2
CURS 4.0, 4.05
TEXT Effective date of the appraisal
TEXT @FIELD(126)
TEXT Estimated market value: $@FIELD(127)
HORI 2.0, 4.95, 4.0, 3
CURS 4.0, 5.65
TEXT Prepared for
TEXT @TOUPPER(24)
TEXT @FIELD(25)
TEXT @FIELD(26)
TEXT @FIELD(27)
HORI 2.0, 7.25, 4.0, 3
CURS 4.0, 7.95
TEXT Prepared by
TEXT @TOUPPER(131)
TEXT @FIELD(128)
TEXT @FIELD(132)
TEXT @FIELD(133)
TEXT @FIELD(134)
FONT HVB8
CURS 4.0, 11.95
TEXT File No. @FIELD(2)     Borrower: @FIELD(14)
)";

// The transmittal letter on the appraiser's letterhead.
constexpr std::string_view kLetterTemplate = R"(; zeblettr.tpl - letter of transmittal
GRAY 0
PATT 0
FONT HVB12
JUST CENT
SPAC 0.2
CURS 4.0, 0.9
TEXT @TOUPPER(131)
FONT HVB8
TEXT @FIELD(132)
TEXT @FIELD(133)
TEXT @FIELD(134)
HORI 0.65, 1.75, 6.7, 4
FONT HVB10
JUST LEFT
SPAC 0.2
CURS 1.0, 2.4
TEXT @FIELD(126)
CURS 1.0, 3.0
TEXT @FIELD(24)
TEXT @FIELD(25)
TEXT @FIELD(26)
TEXT @FIELD(27)
CURS 1.0, 4.3
TEXT RE:  Appraisal of @FIELD(7), @FIELD(9), @FIELD(11) @FIELD(12)
TEXT        Borrower: @FIELD(14)
TEXT        @FIELD(4)
FONT CRB10
SPAC 0.18
CURS 1.0, 5.4
TEXT Ladies and Gentlemen:
CURS 1.0, 5.95
TEXT At your request I have inspected the property named above and
TEXT prepared an appraisal report to estimate its market value. The
TEXT report that accompanies this letter describes the property, the
TEXT neighborhood and the market data I gathered, and gives the
TEXT reasoning behind my conclusions.
CURS 1.0, 7.1
TEXT Based on that inspection and on the analysis in the report, it
TEXT is my opinion that the market value of the property as of
TEXT @FIELD(126) is
FONT HVB12
JUST CENT
CURS 4.0, 8.05
TEXT $@FIELD(127)
FONT CRB10
JUST LEFT
CURS 1.0, 8.6
TEXT This value is subject to the assumptions and limiting conditions
TEXT stated in the report. Thank you for the opportunity to be of
TEXT service; please call me with any question about this assignment.
CURS 1.0, 9.6
TEXT Respectfully submitted,
HORI 1.0, 10.55, 3.0, 2
CURS 1.0, 10.75
FONT HVB10
TEXT @FIELD(128)
TEXT @FIELD(21)
TEXT @FIELD(131)
)";

// The comparable page: the subject and comparables 1 to 3 side by side,
// the subject from the report image, the comparables from their blocks of
// merge lines. A template line prints a field whole, so only fields that
// fit a line are printed.
constexpr std::string_view kCompTemplate = R"(; zebcomp.tpl - subject and comparable sales summary
GRAY 0
PATT 0
FONT HVB12
JUST CENT
SPAC 0.3
CURS 4.0, 0.8
TEXT COMPARABLE SALES SUMMARY
FONT HVB8
SPAC 0.18
TEXT @DATA(93), @DATA(142)     File No. @DATA(10)
GRAY 5
BOX 0.35, 1.3, 0.35, 7.5, 0
GRAY 0
BOX 0.35, 1.3, 4.2, 7.5, 4
HORI 0.35, 1.65, 7.5, 2
VERT 1.75, 1.3, 4.2, 2
VERT 3.3, 1.3, 4.2, 2
VERT 4.8, 1.3, 4.2, 2
VERT 6.3, 1.3, 4.2, 2
FONT HVB10
JUST CENT
CURS 2.52, 1.53
TEXT SUBJECT
CURS 4.05, 1.53
TEXT COMPARABLE 1
CURS 5.55, 1.53
TEXT COMPARABLE 2
CURS 7.07, 1.53
TEXT COMPARABLE 3
FONT HVB8
JUST LEFT
SPAC 0.3
CURS 0.43, 1.95
TEXT Address
TEXT
TEXT Proximity
TEXT Sales price
TEXT Price/Gross Liv. Area
TEXT Data source
TEXT Date of sale
TEXT Age
TEXT Rooms/Bedrooms/Baths
TEXT Gross living area
TEXT Net adjustment
TEXT Indicated value
CURS 1.83, 1.95
TEXT @DATA(93)
TEXT @DATA(142)
TEXT
TEXT $@DATA(5534)
TEXT $@DATA(5543)
TEXT Inspection
TEXT @FIELD(34)
TEXT @FIELD(39)
TEXT @DATA(6674) / @DATA(6677) / @DATA(6680)
TEXT @DATA(6685) sf
TEXT
TEXT $@FIELD(127)
CURS 3.38, 1.95
TEXT @FIELD(59)
TEXT @FIELD(60)
TEXT @FIELD(61)
TEXT $@FIELD(62)
TEXT $@FIELD(63)
TEXT @FIELD(64)
TEXT @FIELD(70)
TEXT @FIELD(72)
TEXT @FIELD(73) / @FIELD(74) / @FIELD(75)
TEXT @FIELD(76) sf
TEXT $@FIELD(78)
TEXT $@FIELD(79)
CURS 4.88, 1.95
TEXT @FIELD(80)
TEXT @FIELD(81)
TEXT @FIELD(82)
TEXT $@FIELD(83)
TEXT $@FIELD(84)
TEXT @FIELD(85)
TEXT @FIELD(91)
TEXT @FIELD(93)
TEXT @FIELD(94) / @FIELD(95) / @FIELD(96)
TEXT @FIELD(97) sf
TEXT $@FIELD(99)
TEXT $@FIELD(100)
CURS 6.38, 1.95
TEXT @FIELD(101)
TEXT @FIELD(102)
TEXT @FIELD(103)
TEXT $@FIELD(104)
TEXT $@FIELD(105)
TEXT @FIELD(106)
TEXT @FIELD(112)
TEXT @FIELD(114)
TEXT @FIELD(115) / @FIELD(116) / @FIELD(117)
TEXT @FIELD(118) sf
TEXT $@FIELD(120)
TEXT $@FIELD(121)
FONT HVB10
CURS 0.43, 6.3
TEXT Site
FONT HVB8
SPAC 0.18
TEXT @DATA(1400)
TEXT Legal: @DATA(158)
TEXT Site value: $@DATA(5391)
TEXT Neighborhood: @DATA(760)
BOX 0.35, 6.05, 1.2, 7.5, 3
)";

// PCL of the form and font files.
// The label face's default HMI in quarter dots: the column width that the
// comparable sheet places its labels by.
constexpr int kLabelHmi = 36;
constexpr char kEsc = '\x1B';

std::string Esc(std::string_view sequence) { return kEsc + std::string(sequence); }

std::string Cursor(int x, int y) {
  return Esc("*p" + std::to_string(x) + "x" + std::to_string(y) + "Y");
}

// A filled area of w x h dots: black (pattern 0), a gray level (2) or a
// cross-hatch (3).
std::string Area(int x, int y, int w, int h, int fill = 0, int level = 0) {
  std::string area = Cursor(x, y) + Esc("*c" + std::to_string(w) + "a" + std::to_string(h) + "b");
  if (fill != 0) area += std::to_string(level) + "g";
  return area + std::to_string(fill) + "P";
}

std::string Frame(int x, int y, int w, int h, int t) {
  return Area(x, y, w, t) + Area(x, y, t, h) + Area(x, y + h - t, w, t) + Area(x + w - t, y, t, h);
}

// Helvetica bold at `points`, or medium with `bold` false.
std::string Font(std::string_view points, bool bold = true) {
  return Esc("(0U") + Esc("(s1p" + std::string(points) + "v0s" + (bold ? "3" : "0") + "b4T");
}

std::string Label(int x, int y, std::string_view text) { return Cursor(x, y) + std::string(text); }

// Defines macro `id` with `body` and keeps it through printer resets. A
// macro draws from the logical page (a quarter inch inside the paper's
// left edge) and from the top margin; the margin is set to 0 first, so that
// the positions of a form are from the logical page's top left corner. The
// pages place their text one line (50 dots) below that corner.
std::string Macro(int id, const std::string& body) {
  return Esc("&f" + std::to_string(id) + "Y") + Esc("&f0X") + Esc("&l0E") + body + Esc("&f1X") +
         Esc("&f10X");
}

// The logical page of legal paper, less the edges a LaserJet cannot print.
constexpr int kLeft = 20, kRight = 2380, kWidth = kRight - kLeft, kFootnote = 4120;

// The band of the heading block (title, file number, borrower to client)
// and the frame of the page under it.
std::string HeadingBand() { return Frame(kLeft, 95, kWidth, 380, 4); }
std::string PageFrame() { return Frame(kLeft, 495, kWidth, 3590, 6); }

std::string Footnote(std::string_view text) {
  return Font("7.92", false) + Label(kLeft + 20, kFootnote, text);
}

std::string TitleForm() {
  return Macro(1300, Frame(60, 60, 2280, 4060, 8) + Frame(90, 90, 2220, 4000, 2));
}

std::string MapForm() {
  return Macro(1301, HeadingBand() + PageFrame() +
                         Footnote("Not to scale. Map supplied for the reader's orientation only."));
}

// Three photograph frames with their captions to the right. The pages put
// each third's captions or comparable 200 dots below its top; the photo
// layout's variant (1307) has wider frames, a lower band and no file number.
std::string PhotoForm(int id, bool wide) {
  std::string body = wide ? Frame(kLeft, 50, kWidth, 330, 4) : HeadingBand();
  const int split = wide ? 1835 : 1640, first = wide ? 400 : 505, step = wide ? 1220 : 1200;
  const int height = wide ? 1180 : 1140;
  for (int k = 0; k < 3; ++k) {
    const int top = first + step * k;
    body += Frame(kLeft, top, split - kLeft, height, 5);
    body += Area(split + 20, top, kRight - split - 20, height, 2, 5);
  }
  return Macro(id, body + Footnote("Photographs taken by the appraiser at inspection."));
}

std::string SketchForm() {
  std::string body = HeadingBand() + PageFrame();
  for (int x = kLeft + 150; x < kRight; x += 150) body += Area(x, 495, 1, 3590, 2, 15);
  for (int y = 495 + 150; y < 4085; y += 150) body += Area(kLeft, y, kWidth, 1, 2, 15);
  body += Font("12.00") + Label(985, 220, "BUILDING SKETCH");
  return Macro(1305, body + Footnote("Dimensions in feet; one square = 5 feet."));
}

// The statements, the place of the alternate certification's text (from
// 3290 dots down) and the lines the date and the appraiser are printed on.
std::string CertificationForm() {
  constexpr const char* kStatements[] = {
      "The appraiser certifies that:",
      "1. The property was personally inspected, inside and out, and the comparable sales",
      "   were viewed from the street.",
      "2. The value estimate is the appraiser's own, made without regard to the race, color,",
      "   religion, sex, handicap, familial status or national origin of any party.",
      "3. The appraiser has no present or contemplated interest in the property, and the fee",
      "   does not depend on the value reported or on the loan being made.",
      "4. The report sets out every condition known to the appraiser that affects the value",
      "   of the property, and the appraiser has made no promise of a particular result.",
      "5. The statements in the report are true and correct to the best of the appraiser's",
      "   knowledge, and the report may be reviewed by the lender and its agents.",
  };
  std::string body = Frame(kLeft, 55, kWidth, 4045, 4) + Font("12.00");
  body += Label(850, 200, "APPRAISER'S CERTIFICATION");
  body += Font("9.84", false);
  int y = 300;
  for (const char* line : kStatements) body += Label(147, y += 110, line);
  body += Font("9.84") + Label(147, 3215, "Additional certification");
  body += Area(120, 3235, 2160, 2, 2, 100);
  body += Area(250, 3900, 620, 3) + Area(940, 3946, 1360, 3);
  body += Font("7.92", false) + Label(271, 3938, "Date of report") +
          Label(958, 3984, "Appraiser, and supervisory appraiser where one signed");
  return Macro(1304, body);
}

// The letterhead is the page's, left; the date and file number box, the
// client box and the items frame lie around the page's text.
std::string InvoiceForm() {
  std::string body = Frame(1813, 150, 540, 118, 3) + Area(2070, 150, 3, 118);
  body += Font("7.92", false) + Label(1833, 185, "DATE") + Label(2090, 185, "FILE NO.");
  body += Font("12.00") + Label(104, 640, "INVOICE");
  body += Frame(1272, 605, 1090, 265, 3) + Font("7.92", false) + Label(1292, 640, "BILL TO:");
  body += Area(84, 1040, 2270, 60, 2, 10) + Frame(84, 1040, 2270, 830, 3);
  body += Area(2092, 1040, 3, 830) + Font("9.84") + Label(104, 1082, "DESCRIPTION") +
          Label(2130, 1082, "AMOUNT");
  body += Frame(1650, 2785, 704, 68, 3) + Label(1670, 2833, "TOTAL DUE");
  body += Font("7.92", false) + Label(104, 2950, "Payment is due on receipt. Thank you.");
  return Macro(1306, body);
}

// Two halves of 26 rows, a rule under each row, the label column and the
// comment column. The sheet prints row r of the current font's 6 lines to
// the inch with its baseline 87 dots + 50 r down; the lower half starts 30
// rows down. Labels stand at 9-dot columns, values at 25-dot ones.
std::string CompSheetForm() {
  std::string body;
  for (int half : {0, 30}) {
    const auto under = [half](int row) { return 100 + 50 * (half + row); };
    // The labels start at 18 dots: the frame keeps left of them.
    body += Frame(4, under(0), kRight - 4, 50 * 26, 4);
    for (int row = 1; row < 26; ++row) body += Area(4, under(row), kRight - 4, 1, 2, 30);
    body += Area(262, under(0), 2, 50 * 26);
    body += Area(574, under(7), 2, 50 * 18);
  }
  return Macro(99, body);
}

// The soft fonts the pages select that a LaserJet lacks: 9210, a 12-pitch
// face selected by its ID, and the small label faces, typeface 125 at 7.92
// points and typeface 12 bold at 6.96, selected by their characteristics.
constexpr SoftFontSpec k9210{9210, "ZEB 9210 12PITCH", 3, 277, false, 100, 167, 0, 4, 24, 0};
constexpr SoftFontSpec kLabelFont{9211, "ZEB LABEL 7.92", 125, 21, true, kLabelHmi, 132, 0, 2, 22, 0};
constexpr SoftFontSpec kBoldLabelFont{9212, "ZEB LABEL B 6.96", 12, 21, true, 32, 116, 3, 2, 17, 1};

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.flush();
  return bool(out);
}

// Template lines end in CR LF, as on the DOS disks they come from.
std::string DosLines(std::string_view text) {
  std::string lines;
  for (char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

struct SampleFile {
  const char* name;
  std::string bytes;
};

std::vector<SampleFile> SampleLaserFiles() {
  std::string certification;
  for (const char* line : kCertification) certification += std::string(line) + "\r\n";
  return {
      {"ZEBCERT.DAT", certification},
      {"zebtitle.tpl", DosLines(kTitleTemplate)},
      {"zeblettr.tpl", DosLines(kLetterTemplate)},
      {"zebcomp.tpl", DosLines(kCompTemplate)},
      {"ZEB9210.FNT", BitmapSoftFont(k9210)},
      {"ZEBLABEL.FNT", BitmapSoftFont(kLabelFont) + BitmapSoftFont(kBoldLabelFont)},
      {"ZEBTITLE.FRM", TitleForm()},
      {"ZEBMAPS.FRM", MapForm()},
      {"ZEBPHOTO.FRM", PhotoForm(1302, false) + PhotoForm(1307, true)},
      {"ZEBCERT.FRM", CertificationForm()},
      {"ZEBSKTCH.FRM", SketchForm()},
      {"ZEBINVC.FRM", InvoiceForm()},
      {"ZEBCOMP.FRM", CompSheetForm()},
  };
}

}  // namespace

bool WriteSampleLaserFiles(const std::string& dir) {
  for (const SampleFile& file : SampleLaserFiles())
    if (!WriteFile(dir + "/" + file.name, file.bytes)) return false;
  return true;
}

std::vector<std::string> SampleLaserFileNames() {
  std::vector<std::string> names;
  for (const SampleFile& file : SampleLaserFiles()) names.push_back(file.name);
  return names;
}

}  // namespace zeb
