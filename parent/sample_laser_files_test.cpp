#include "parent/sample_laser_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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
      {"ZEBCOMP.FRM", "99 "},    {"ZEB9210.FNT", ""},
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
  EXPECT_NE(Read("ZEB9210.FNT").find("\x1B*c9210D\x1B*c6F\x1B*c5F"), std::string::npos);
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
