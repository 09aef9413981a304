// Every page of the Laser Addendums menu on the sample set, printed once
// into a file and once to the PDF printer: the PDF has a page for each form
// feed, and the texts stand in it where the job's PCL puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/services/printer_test_support.h"
#include "laser/laser_module.h"
#include "parent/sample_data.h"
#include "platform/console/recording_console.h"
#include "platform/pcl/pcl_test_support.h"

namespace zeb {
namespace {

class PdfPagesTest : public testing::PrinterTest {
 protected:
  void SetUp() override {
    PrinterTest::SetUp();
    SampleOptions options;
    options.comps = 5;
    options.force = true;
    std::string error;
    ASSERT_TRUE(MakeSampleData(dir_.string(), options, error)) << error;
  }

  // Prints one copy of every addendum through a setup whose device is `device`.
  void PrintEverything(const std::string& device) {
    const char* argv[] = {"ZEBLASR", "ZEB", "0", kSampleReportFile};
    LaserModule module;
    ASSERT_TRUE(module.Start(ParseLaserCommandLine(4, argv)));
    std::string counts;
    for (int i = 0; i < 14; ++i) counts += "1{Down}";
    RecordingConsole console;
    console.Type("{F2}HP LaserJet{Down}{Down}{Down}{Down}{Ctrl-End}" + device + "{Esc}{F7}" + counts +
                  "{F7}{F7}{F7}{Esc}{Esc}");
    UseConsole(console);
    module.Run();
    UseConsole(console_);
  }

  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  RecordingConsole console_;
};

TEST_F(PdfPagesTest, EveryAddendumPageStandsInThePdfAsThePrinterPlacesIt) {
  PrintEverything("ALL.PRN");
  PrintEverything("ALL.PDF");
  const std::string job = Read("ALL.PRN");
  const int form_feeds = int(std::count(job.begin(), job.end(), '\f'));
  ASSERT_GT(form_feeds, 10);
  const std::string pdf = (dir_ / "ALL.PDF").string();
  EXPECT_EQ(pcl::test::PdfPageCount(pdf), form_feeds);

  pcl::PclInterpreter printer;
  for (const auto& file : pcl::PrinterMemoryFiles(dir_.string())) printer.Feed(file);
  printer.Feed(pcl::test::Bytes(job));
  printer.EndJob();
  ASSERT_EQ(int(printer.pages().size()), form_feeds);
  const auto words = pcl::test::WordsOf(pdf);
  int checked = 0;
  for (size_t p = 0; p < printer.pages().size(); ++p) {
    const pcl::Page& page = printer.pages()[p];
    const double offset = pcl::LogicalPageOf(*page.paper, page.orientation).offset;
    // Every word of every run stands where the printer placed its first
    // character, however far along the line: no drift.
    for (const pcl::TextRun& run : page.texts) {
      for (size_t i = 0; i < run.characters.size(); ++i) {
        const auto& first = run.characters[i];
        if (first.character == U' ' || first.character > 127 ||
            (i > 0 && run.characters[i - 1].character != U' ')) {
          continue;
        }
        const double x = (first.x + offset) / pcl::kUnitsPerPoint;
        const bool found = std::any_of(words.begin(), words.end(), [&](const pcl::test::PdfWord& w) {
          return w.page == int(p) + 1 && std::abs(w.x_min - x) < 0.05 && !w.text.empty() &&
                 uint8_t(w.text[0]) == first.character && w.y_min < run.y / pcl::kUnitsPerPoint &&
                 w.y_max > run.y / pcl::kUnitsPerPoint;
        });
        EXPECT_TRUE(found) << "page " << p + 1 << ": '" << char(first.character) << "' at " << x << ", "
                           << run.y / pcl::kUnitsPerPoint;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
  // The report's own texts, as the forms program wrote them to merge.dat.
  std::string text = pcl::test::RunCommand("pdftotext -layout '" + pdf + "' -");
  std::ifstream merge(dir_ / "merge.dat");
  std::string line;
  for (int n = 1; std::getline(merge, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n == 14 || n == 24) {
      EXPECT_NE(text.find(line), std::string::npos) << "merge line " << n << ": " << line;
    }
  }
}

}  // namespace
}  // namespace zeb
