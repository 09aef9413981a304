// The laser files of the sample set. The templates read the sample report's
// merge lines and report offsets. The forms and the font are PCL of our own
// making: each form is a macro of rules, shaded areas and printed labels,
// made permanent so that it survives the printer reset between jobs, and
// the font file gives a built-in 12-pitch Courier the soft font ID 9210.
// The pages are laid out for legal paper (8.5 x 14 in, 2550 x 4200 dots).
#include "parent/sample_laser_files.h"

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>
#include <string_view>

namespace zeb {
namespace {

// Lines of the alternate certification, printed one per line as they stand.
constexpr const char* kCertification[] = {
    "I certify that, to the best of my knowledge and belief, the statements of fact "
    "contained in this report are true and correct.",
    "The reported analyses, opinions and conclusions are limited only by the reported "
    "assumptions and limiting conditions, and are my personal, unbiased professional",
    "analyses, opinions and conclusions.",
    "I have no present or prospective interest in the property that is the subject of "
    "this report, and no personal interest or bias with respect to the parties involved.",
    "My compensation is not contingent upon the reporting of a predetermined value or "
    "direction in value that favors the cause of the client, the amount of the value",
    "estimate, the attainment of a stipulated result, or the occurrence of a subsequent "
    "event.",
    "My analyses, opinions and conclusions were developed, and this report has been "
    "prepared, in conformity with the Uniform Standards of Professional Appraisal Practice.",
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
BOX 0.85, 0.85, 12.0, 6.7, 2
GRAY 10
BOX 1.25, 2.05, 1.55, 5.9, 0
GRAY 0
CURS 4.2, 1.6
TEXT APPRAISAL REPORT
CURS 4.2, 2.4
TEXT OF THE PROPERTY LOCATED AT
TEXT @TOUPPER(7)
TEXT @TOUPPER(9), @TOUPPER(11)  @FIELD(12)
FONT HVB10
SPAC 0.2
CURS 4.2, 4.4
TEXT Effective date of the appraisal
TEXT @FIELD(126)
TEXT Estimated market value: $@FIELD(127)
HORI 2.2, 5.3, 4.0, 3
CURS 4.2, 6.0
TEXT Prepared for
TEXT @TOUPPER(24)
TEXT @FIELD(25)
TEXT @FIELD(26)
TEXT @FIELD(27)
HORI 2.2, 7.6, 4.0, 3
CURS 4.2, 8.3
TEXT Prepared by
TEXT @TOUPPER(131)
TEXT @FIELD(128)
TEXT @FIELD(132)
TEXT @FIELD(133)
TEXT @FIELD(134)
FONT HVB8
CURS 4.2, 12.3
TEXT File No. @FIELD(2)     Borrower: @FIELD(14)
)";

// The transmittal letter on the appraiser's letterhead.
constexpr std::string_view kLetterTemplate = R"(; zeblettr.tpl - letter of transmittal
GRAY 0
PATT 0
FONT HVB12
JUST CENT
SPAC 0.2
CURS 4.25, 0.9
TEXT @TOUPPER(131)
FONT HVB8
TEXT @FIELD(132)
TEXT @FIELD(133)
TEXT @FIELD(134)
HORI 0.9, 1.75, 6.7, 4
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
CURS 4.25, 8.05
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
// merge lines.
constexpr std::string_view kCompTemplate = R"(; zebcomp.tpl - subject and comparable sales summary
GRAY 0
PATT 0
FONT HVB12
JUST CENT
SPAC 0.3
CURS 4.25, 0.8
TEXT COMPARABLE SALES SUMMARY
FONT HVB8
SPAC 0.18
TEXT @DATA(93), @DATA(142)     File No. @DATA(10)
GRAY 5
BOX 0.5, 1.3, 0.35, 7.5, 0
GRAY 0
BOX 0.5, 1.3, 4.55, 7.5, 4
HORI 0.5, 1.65, 7.5, 2
VERT 1.9, 1.3, 4.55, 2
VERT 3.45, 1.3, 4.55, 2
VERT 4.95, 1.3, 4.55, 2
VERT 6.45, 1.3, 4.55, 2
FONT HVB10
JUST CENT
CURS 2.67, 1.53
TEXT SUBJECT
CURS 4.2, 1.53
TEXT COMPARABLE 1
CURS 5.7, 1.53
TEXT COMPARABLE 2
CURS 7.22, 1.53
TEXT COMPARABLE 3
FONT HVB8
JUST LEFT
SPAC 0.3
CURS 0.58, 1.95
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
HORI 0.5, 5.25, 7.5, 2
CURS 1.98, 1.95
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
CURS 3.53, 1.95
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
CURS 5.03, 1.95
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
CURS 6.53, 1.95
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
CURS 0.58, 6.3
TEXT Site
FONT HVB8
SPAC 0.18
TEXT @DATA(1400)
TEXT Legal: @DATA(158)
TEXT Site value: $@DATA(5391)
FONT HVB10
CURS 0.58, 7.5
TEXT Comments
FONT HVB8
TEXT @DATA(3278)
TEXT @DATA(3546)
BOX 0.5, 6.05, 2.6, 7.5, 3
)";

// PCL of the form and font files.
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

// Univers bold at `points`, or medium with `bold` false.
std::string Font(std::string_view points, bool bold = true) {
  return Esc("(0U") + Esc("(s1p" + std::string(points) + "v0s" + (bold ? "3" : "0") + "b4T");
}

std::string Label(int x, int y, std::string_view text) { return Cursor(x, y) + std::string(text); }

// Defines macro `id` with `body` and keeps it through printer resets.
std::string Macro(int id, const std::string& body) {
  return Esc("&f" + std::to_string(id) + "Y") + Esc("&f0X") + body + Esc("&f1X") + Esc("&f10X");
}

// The band at the top of the heading block pages, and the page frame.
std::string HeadingBand() { return Frame(40, 40, 2470, 380, 4) + Frame(40, 440, 2470, 3700, 6); }

std::string TitleForm() {
  std::string body = Frame(120, 120, 2310, 3960, 3);
  for (int y : {1080, 1900, 2980}) body += Area(1700 - 250, y, 500, 2, 2, 100);
  return Macro(1300, body);
}

std::string MapForm() {
  std::string body = HeadingBand() + Font("7.92", false);
  body += Label(60, 4170, "Not to scale. Map supplied for the reader's orientation only.");
  return Macro(1301, body);
}

// Three photograph frames with their captions to the right; the photo
// layout's variant (1307) has wider frames and no file number band.
std::string PhotoForm(int id, bool wide) {
  std::string body = wide ? Frame(30, 20, 2490, 160, 4) : HeadingBand();
  const int right = wide ? 1820 : 1620;
  for (int top : {470, 1630, 2790}) {
    body += Frame(70, top, right - 70, 1120, 5);
    body += Area(right + 30, top, 2470 - right - 30, 1120, 2, 5);
  }
  body += Font("7.92", false) + Label(90, 4110, "Photographs taken by the appraiser at inspection.");
  return Macro(id, body);
}

std::string SketchForm() {
  std::string body = HeadingBand();
  for (int x = 190; x < 2500; x += 150) body += Area(x, 440, 1, 3700, 2, 15);
  for (int y = 590; y < 4140; y += 150) body += Area(40, y, 2470, 1, 2, 15);
  body += Font("12.00") + Label(1040, 500, "BUILDING SKETCH");
  body += Font("7.92", false) + Label(60, 4170, "Dimensions in feet; one square = 5 feet.");
  return Macro(1305, body);
}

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
  std::string body = Frame(60, 60, 2430, 3980, 4) + Font("12.00");
  body += Label(800, 220, "APPRAISER'S CERTIFICATION");
  body += Font("9.84", false);
  int y = 420;
  for (const char* line : kStatements) body += Label(150, y += 110, line);
  body += Font("9.84") + Label(147, 3180, "Additional certification");
  body += Area(120, 3200, 2310, 2, 2, 100);
  body += Area(260, 3850, 600, 3) + Area(950, 3895, 1400, 3);
  body += Font("7.92", false) + Label(260, 3900, "Date of report") +
          Label(950, 3945, "Appraiser, and supervisory appraiser where one signed");
  return Macro(1304, body);
}

std::string InvoiceForm() {
  std::string body = Font("12.00") + Label(1100, 470, "INVOICE");
  body += Frame(1800, 110, 600, 110, 3) + Font("7.92", false) + Label(1830, 140, "DATE") +
          Label(2200, 140, "FILE NO.");
  body += Frame(1260, 560, 1140, 250, 3) + Label(1280, 595, "BILL TO:");
  body += Area(75, 990, 2400, 60, 2, 10) + Frame(75, 990, 2400, 820, 3);
  body += Area(2050, 990, 3, 820) + Font("9.84") + Label(110, 1035, "DESCRIPTION") +
          Label(2130, 1035, "AMOUNT");
  body += Frame(1750, 2735, 650, 70, 3) + Label(1780, 2785, "TOTAL DUE");
  body += Font("7.92", false) + Label(110, 2950, "Payment is due on receipt. Thank you.");
  return Macro(1306, body);
}

// Two halves of 26 rows, a rule under each row and the label column.
std::string CompSheetForm() {
  std::string body;
  for (int half : {0, 30}) {
    const int top = half * 50 + 10;
    body += Frame(30, top, 2490, 1330, 4);
    for (int row = 1; row < 26; ++row) body += Area(30, top + row * 50 + 10, 2490, 1, 2, 30);
    body += Area(390, top, 2, 1330);
    body += Area(1740, top + 360, 2, 920);
  }
  return Macro(99, body);
}

// The soft font 9210: the built-in 12-pitch Courier, its ID assigned and
// kept through resets.
std::string SoftFont9210() {
  return Esc("(8U") + Esc("(s0p12h10v0s0b3T") + Esc("*c9210D") + Esc("*c6F") + Esc("*c5F");
}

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
      {"ZEB9210.FNT", SoftFont9210()},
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
