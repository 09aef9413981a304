#include "parent/sample_laser_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "laser/pcl_writer.h"
#include "parent/soft_font_download_test.h"

namespace zeb {
namespace {

class SampleLaserFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zeblaser-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(WriteSampleLaserFiles(dir_.string()));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::filesystem::path dir_;
};

// Scans the PCL escape sequences of `bytes`: each a two-character command
// or a parameterized one (a parameter character, an optional group
// character, then values each ending in a lower-case character, the last
// in an upper-case one). Returns the macros defined, or "bad at N".
std::string MacrosDefined(const std::string& bytes) {
  std::string macros;
  int macro_id = -1, open = 0;
  for (size_t at = bytes.find('\x1B'); at != std::string::npos; at = bytes.find('\x1B', at)) {
    size_t i = at + 1;
    if (i < bytes.size() && std::string_view("E9=YZ").find(bytes[i]) != std::string_view::npos) {
      at = i + 1;
      continue;
    }
    const auto bad = [&] { return "bad at " + std::to_string(at); };
    if (i >= bytes.size() || bytes[i] < '!' || bytes[i] > '/') return bad();
    ++i;
    if (i < bytes.size() && bytes[i] >= '`' && bytes[i] <= '~') ++i;
    for (;;) {
      const size_t start = i;
      if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) ++i;
      while (i < bytes.size() && (std::isdigit(uint8_t(bytes[i])) || bytes[i] == '.')) ++i;
      if (i >= bytes.size()) return bad();
      const char end = bytes[i++];
      const std::string value = bytes.substr(start, i - 1 - start);
      if (end == 'Y' && bytes.compare(at + 1, 2, "&f") == 0) macro_id = std::stoi(value);
      if (end == 'X' && bytes.compare(at + 1, 2, "&f") == 0 && value == "0") {
        ++open;
        macros += std::to_string(macro_id) + " ";
      }
      if (end == 'X' && bytes.compare(at + 1, 2, "&f") == 0 && value == "1") --open;
      if (end == 'W') i += std::stoul(value);  // binary data follows: a font header or character
      if (end >= '@' && end <= '^') break;
      if (end < '`' || end > '~') return bad();
    }
    if (open < 0 || open > 1) return "nested macros at " + std::to_string(at);
    at = i;
  }
  return open == 0 ? macros : "unclosed macro";
}

TEST_F(SampleLaserFilesTest, FormsDefineTheMacrosThePagesCall) {
  const struct {
    const char* name;
    std::string_view macros;
  } kFiles[] = {
      {"ZEBTITLE.FRM", "1300 "}, {"ZEBMAPS.FRM", "1301 "},  {"ZEBPHOTO.FRM", "1302 1307 "},
      {"ZEBCERT.FRM", "1304 "},  {"ZEBSKTCH.FRM", "1305 "}, {"ZEBINVC.FRM", "1306 "},
      {"ZEBCOMP.FRM", "99 "},    {"ZEB9210.FNT", ""},   {"ZEBLABEL.FNT", ""},
  };
  for (const auto& file : kFiles) {
    SCOPED_TRACE(file.name);
    const std::string bytes = Read(file.name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(MacrosDefined(bytes), file.macros);
    // Each macro is kept through the printer reset that starts a job.
    if (!file.macros.empty()) {
      EXPECT_TRUE(bytes.ends_with("\x1B&f1X\x1B&f10X"));
    }
  }
}

// The characteristics a font selection asks for: "Esc(0U Esc(s1p7.92v0s0b125T".
struct Selection {
  int symbol_set = -1, spacing = -1, height_quarter_dots = -1, style = -1, weight = -1,
      typeface = -1;
};

Selection Parse(std::string_view pcl) {
  Selection s;
  size_t at = pcl.find("\x1B(");
  if (at != std::string_view::npos && std::isdigit(uint8_t(pcl[at + 2]))) {
    size_t end = at + 2;
    while (std::isdigit(uint8_t(pcl[end]))) ++end;
    s.symbol_set = 32 * std::stoi(std::string(pcl.substr(at + 2, end - at - 2))) + (pcl[end] - 64);
  }
  at = pcl.find("\x1B(s");
  if (at == std::string_view::npos) return s;
  for (size_t i = at + 3; i < pcl.size();) {
    size_t end = i;
    while (end < pcl.size() && (std::isdigit(uint8_t(pcl[end])) || pcl[end] == '.')) ++end;
    const double value = std::stod(std::string(pcl.substr(i, end - i)));
    switch (pcl[end] | 0x20) {
      case 'p': s.spacing = int(value); break;
      case 'v': s.height_quarter_dots = int(value * 300 / 72 * 4 + 0.5); break;
      case 's': s.style = int(value); break;
      case 'b': s.weight = int(value); break;
      case 't': s.typeface = int(value); break;
    }
    if (std::isupper(uint8_t(pcl[end]))) break;
    i = end + 1;
  }
  return s;
}

// The pages select soft font 9210 by its ID and the small label faces by
// characteristics no LaserJet font has: the sample downloads each, kept
// through the reset that starts every addendum, 9210 at its 12 pitch.
TEST_F(SampleLaserFilesTest, SoftFontsAnswerTheSelectionsOfThePages) {
  std::vector<DownloadedFont> fonts;
  for (const char* name : {"ZEB9210.FNT", "ZEBLABEL.FNT"}) {
    for (DownloadedFont& font : ParseDownloads(Read(name))) fonts.push_back(font);
  }
  ASSERT_EQ(fonts.size(), 3u);
  for (const DownloadedFont& font : fonts) {
    EXPECT_TRUE(font.permanent) << font.id;
    EXPECT_EQ(font.characters.size(), 95u) << font.id;
  }
  EXPECT_EQ(Parse(kSoftFont9210).typeface, -1);
  EXPECT_EQ(kSoftFont9210, "\x1B(9210X");
  EXPECT_EQ(fonts[0].id, 9210);
  EXPECT_EQ(fonts[0].header[13], 0);               // fixed pitch
  EXPECT_EQ(BigU16(fonts[0].header, 16), 4 * 25);  // 12 characters to the inch

  for (std::string_view selection : {kSmallFont, kSmallBoldFont696}) {
    const Selection want = Parse(selection);
    SCOPED_TRACE(want.typeface);
    int matches = 0;
    for (const DownloadedFont& font : fonts) {
      const std::string& h = font.header;
      matches += BigU16(h, 14) == want.symbol_set && h[13] == want.spacing &&
                 BigU16(h, 18) == want.height_quarter_dots && h[23] == want.style &&
                 h[24] == want.weight && (uint8_t(h[26]) << 8 | uint8_t(h[25])) == want.typeface;
    }
    EXPECT_EQ(matches, 1);
  }
}

// What a form draws, as the printer places it: filled areas and labels,
// in dots from the logical page's top left corner. A macro draws from the
// top margin, half an inch down unless it sets its own.
struct Mark {
  int x0, y0, x1, y1;
  std::string label;  // empty for an area
  bool background;    // a light shade that text may stand on
};

std::vector<Mark> Marks(const std::string& macro) {
  std::vector<Mark> marks;
  int origin = 150, x = 0, y = 0, w = 0, h = 0, level = 0;
  double points = 12;
  for (size_t at = 0; at < macro.size();) {
    if (macro[at] != '\x1B') {
      size_t end = macro.find('\x1B', at);
      if (end == std::string::npos) end = macro.size();
      const int n = int(end - at), ascent = int(points * 300 / 72 * 0.75);
      // Helvetica's characters average about half a point size wide.
      marks.push_back({x, origin + y - ascent, x + int(n * points * 300 / 72 / 2),
                       origin + y + ascent / 4, macro.substr(at, end - at), false});
      at = end;
      continue;
    }
    size_t i = at + 1;
    const std::string group = macro.substr(i, 2);
    i += 2;
    for (;;) {
      size_t end = i;
      while (end < macro.size() && (std::isdigit(uint8_t(macro[end])) || macro[end] == '.')) ++end;
      const double value = end > i ? std::stod(macro.substr(i, end - i)) : 0;
      const char c = macro[end];
      if (group == "&l" && c == 'E') origin = int(value * 50);
      if (group == "*p" && (c | 0x20) == 'x') x = int(value);
      if (group == "*p" && (c | 0x20) == 'y') y = int(value);
      if (group == "*c" && c == 'a') w = int(value);
      if (group == "*c" && c == 'b') h = int(value);
      if (group == "*c" && c == 'g') level = int(value);
      if (group == "*c" && c == 'P')
        marks.push_back({x, origin + y, x + w, origin + y + h, "", value == 2 && level <= 10});
      if (group == "(s" && c == 'v') points = value;
      i = end + 1;
      if (std::isupper(uint8_t(c))) break;
    }
    at = i;
  }
  return marks;
}

// Text the laser pages print on each form: the box from the left of its
// first character to the right of its last, around its baseline, in dots
// of the logical page.
struct PageText {
  const char* what;
  int x0, x1, baseline;
};

// The body of macro `id` in `bytes`, from its definition to its end.
std::string MacroBody(const std::string& bytes, int id) {
  const size_t start = bytes.find("\x1B&f" + std::to_string(id) + "Y\x1B&f0X");
  if (start == std::string::npos) return "";
  return bytes.substr(start, bytes.find("\x1B&f1X", start) - start);
}

TEST_F(SampleLaserFilesTest, FormsKeepClearOfThePagesText) {
  const struct {
    const char* file;
    int macro;
    std::vector<PageText> text;
  } kForms[] = {
      {"ZEBINVC.FRM", 1306,
       {{"letterhead", 62, 1100, 250}, {"letterhead line 4", 62, 1100, 400},
        {"date", 1833, 2033, 242}, {"file number", 2108, 2333, 242},
        {"client line 1", 1292, 2167, 692}, {"client line 2", 1292, 2167, 742},
        {"client line 4", 1292, 2167, 842}, {"item 1", 104, 2079, 1133},
        {"item 2", 104, 2079, 1183}, {"item 15", 104, 2079, 1833}, {"amount 1", 2104, 2304, 1133},
        {"amount 15", 2104, 2304, 1833}, {"total", 2104, 2304, 2833}}},
      {"ZEBPHOTO.FRM", 1302,
       {{"file number", 2100, 2349, 141}, {"title", 870, 1400, 220}, {"borrower", 324, 1200, 291},
        {"city to zip", 149, 2149, 391}, {"client", 199, 1200, 441},
        {"first caption", 1680, 2300, 1000}, {"last caption", 1680, 2300, 3400},
        {"comparable 1", 1742, 2242, 704}, {"comparable 3 value", 1742, 2242, 3652}}},
      {"ZEBPHOTO.FRM", 1307,
       {{"title", 870, 1400, 127}, {"borrower", 306, 1200, 192}, {"city to zip", 131, 2131, 292},
        {"client", 181, 1200, 342}, {"first caption", 1875, 2375, 991},
        {"rear caption", 1875, 2375, 2283}, {"street caption", 1875, 2375, 3500},
        {"comparable 1", 1871, 2371, 704}, {"comparable 3 value", 1871, 2371, 3805}}},
      {"ZEBMAPS.FRM", 1301,
       {{"file number", 2100, 2349, 141}, {"title", 990, 1300, 220}, {"client", 199, 1200, 441}}},
      {"ZEBSKTCH.FRM", 1305,
       {{"file number", 2100, 2349, 141}, {"borrower", 324, 1200, 291}, {"client", 199, 1200, 441}}},
      {"ZEBCERT.FRM", 1304,
       {{"first line of ZEBCERT.DAT", 147, 2300, 3290}, {"eleventh line", 147, 2300, 3740},
        {"date", 271, 600, 3887}, {"appraiser", 958, 1600, 3933}}},
  };
  for (const auto& form : kForms) {
    SCOPED_TRACE(form.macro);
    const std::vector<Mark> marks = Marks(MacroBody(Read(form.file), form.macro));
    ASSERT_FALSE(marks.empty());
    for (const Mark& m : marks) {
      // Inside the printable part of the logical page of legal paper.
      EXPECT_GE(m.x0, -25) << m.label;
      EXPECT_LE(m.x1, 2425) << m.label;
      EXPECT_GE(m.y0, 50) << m.label;
      EXPECT_LE(m.y1, 4150) << m.label;
      if (m.background) continue;
      for (const PageText& t : form.text) {
        const bool overlap = m.x0 < t.x1 && t.x0 < m.x1 && m.y0 < t.baseline + 8 &&
                             t.baseline - 28 < m.y1;
        EXPECT_FALSE(overlap) << t.what << " under " << (m.label.empty() ? "a rule" : m.label)
                              << " at " << m.x0 << "," << m.y0;
      }
    }
  }
}

// Each line of the alternate certification fits the form: 130 characters
// of the 7.92-point face are well inside its 2200 dots.
TEST_F(SampleLaserFilesTest, CertificationLinesFitThePage) {
  std::istringstream lines(Read("ZEBCERT.DAT"));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    ASSERT_TRUE(line.ends_with('\r'));
    EXPECT_LE(line.size() - 1, 130u) << line;
  }
  EXPECT_LE(count, 11);  // the lines end above the date at 3887 dots
}

TEST_F(SampleLaserFilesTest, TemplatesUseOnlyCommandsAndMergeLinesThatExist) {
  const std::set<std::string> kCommands = {"TEXT", "CURS", "SPAC", "JUST", "FONT", "HORI",
                                           "VERT", "BOX",  "GRAY", "PATT", "TOP",  "CALL",
                                           "PRIN"};
  for (const char* name : {"zebtitle.tpl", "zeblettr.tpl", "zebcomp.tpl"}) {
    SCOPED_TRACE(name);
    std::istringstream lines(Read(name));
    int commands = 0;
    for (std::string line; std::getline(lines, line);) {
      ASSERT_TRUE(line.ends_with('\r')) << line;
      line.pop_back();
      if (line.empty() || line[0] == ';') continue;
      const std::string word = line.substr(0, line.find(' '));
      EXPECT_TRUE(kCommands.count(word)) << line;
      ++commands;
      for (size_t at = line.find("@FIELD("); at != std::string::npos;
           at = line.find("@FIELD(", at + 1)) {
        const int n = std::stoi(line.substr(at + 7));
        EXPECT_TRUE(n >= 1 && n <= 200) << line;
      }
    }
    EXPECT_GT(commands, 20);
  }
}

}  // namespace
}  // namespace zeb
