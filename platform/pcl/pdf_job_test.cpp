#include "platform/pcl/pdf_job.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/pcl/pcl_test_support.h"

namespace zeb::pcl {
namespace {

using test::Bytes;
using test::PdfWord;

// Renders a job into a PDF of its own and reads the words back.
struct Rendered {
  std::string path;
  PdfJobResult result;
  std::vector<PdfWord> words;
  explicit Rendered(const std::string& job, const std::string& name = "job.pdf")
      : path(test::TempPath(name)) {
    result = RenderJobToPdf({}, Bytes(job), path);
    words = test::WordsOf(path);
  }
  ~Rendered() { std::remove(path.c_str()); }
  const PdfWord* Word(const std::string& text) const {
    for (const PdfWord& w : words) {
      if (w.text == text) return &w;
    }
    return nullptr;
  }
};

TEST(PdfJobTest, TextStandsWhereTheJobPutItInTheFaceItAskedFor) {
  // x: the logical page starts a quarter inch (18 pt) in on letter portrait.
  const struct {
    std::string job, word;
    double x, baseline, size;  // points from the sheet's top left corner
  } cases[] = {
      {"\x1B&a720H\x1B&a1440VHELLO", "HELLO", 90, 180, 12},
      {"\x1B*p600x300YDOTS", "DOTS", 162, 108, 12},
      {"\x1B(s1p9.84v0s3b4T\x1B&a0H\x1B&a0VBody", "Body", 18, 36, 9.84},
      {"\x1B(s1p12v0s0b5T\x1B&a100H\x1B&a100VTimes", "Times", 28, 46, 12},
      {"\x1B&l3A\x1B&l1O\x1B&a0H\x1B&a0VWIDE", "WIDE", 14.4, 36, 12},  // legal landscape
      {"first\r\nsecond", "second", 18, 57, 12},
  };
  for (const auto& c : cases) {
    const Rendered pdf(c.job);
    ASSERT_TRUE(pdf.result.error.empty()) << pdf.result.error;
    const PdfWord* word = pdf.Word(c.word);
    ASSERT_NE(word, nullptr) << c.job;
    EXPECT_NEAR(word->x_min, c.x, 0.1) << c.job;
    EXPECT_NEAR(word->y_max - word->y_min, c.size, 0.1) << c.job;
    // The box's top is the face's ascent above the baseline, its bottom the descent below.
    EXPECT_LT(word->y_min, c.baseline) << c.job;
    EXPECT_GT(word->y_max, c.baseline) << c.job;
    EXPECT_NEAR(word->y_min, c.baseline - 0.8 * c.size, 0.25 * c.size) << c.job;
  }
  const Rendered lines("\x1B&a720H\x1B&a1440VONE\x1B&a720H\x1B&a1680VTWO");
  ASSERT_TRUE(lines.Word("ONE") && lines.Word("TWO"));
  EXPECT_NEAR(lines.Word("TWO")->y_min - lines.Word("ONE")->y_min, 24, 0.1);
}

TEST(PdfJobTest, FacesAreEmbeddedUrwFonts) {
  const Rendered pdf("\x1B(s1p9.84v0s3b4TSans\r\n\x1B(s1p12v0s0b5TRoman\r\n\x1B(s0p10h0s0b3TMono");
  const std::string fonts = test::RunCommand("pdffonts '" + pdf.path + "'");
  for (const char* face : {"NimbusSans-Bold", "NimbusRoman-Regular", "NimbusMonoPS-Regular"}) {
    EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;
  }
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << "every face embedded\n" << fonts;
}

TEST(PdfJobTest, PagesSizesAndRulesAreThoseOfTheJob) {
  // Legal portrait, two form feeds, a rule 2 inches wide and 0.1 inch high
  // at one inch across and one inch below the top margin.
  const Rendered pdf("\x1B&l3A\x1B*p300x300Y\x1B*c600a30b0PA\f\x1B*c50g300a300b2PB\f", "rules.pdf");
  EXPECT_EQ(test::PdfPageCount(pdf.path), 2);
  const std::string info = test::RunCommand("pdfinfo '" + pdf.path + "'");
  EXPECT_NE(info.find("612 x 1008 pts"), std::string::npos) << info;
  const auto page1 = test::RasterOf(pdf.path, 1, 100);
  ASSERT_GT(page1.width, 0);
  const double left = 18 + 72, top = 36 + 72;  // points
  EXPECT_EQ(page1.At(left + 1, top + 1, 100), 0);
  EXPECT_EQ(page1.At(left + 143, top + 6, 100), 0);
  EXPECT_EQ(page1.At(left + 146, top + 3, 100), 255) << "the rule ends 2 inches on";
  EXPECT_EQ(page1.At(left + 50, top + 9, 100), 255) << "and is 0.1 inch high";
  // After the form feed the cursor is on the first line again: the shaded
  // square starts at the logical page's left edge, 3/4 line below the margin.
  const auto page2 = test::RasterOf(pdf.path, 2, 100);
  const int shade = page2.At(18 + 36, 45 + 36, 100);
  EXPECT_GT(shade, 60);
  EXPECT_LT(shade, 200) << "50 % shading is grey";
}

TEST(PdfJobTest, SoftFontGlyphsLeaveInkWhereTheirCharacterWasPlaced) {
  // A 40 x 40 dot square glyph for 'X' in soft font 9, placed at 2 inches
  // across and 2 inches below the top margin, its raster 40 dots above the
  // baseline.
  std::string header(64, '\0');
  header[1] = 64;
  header[15] = 21;
  header[17] = 120;
  header[19] = char(200);
  std::string character = {4, 0, 14, 1, 0, 0, 0, 0, 0, 40, 0, 40, 0, 40, 0, char(160)};
  character += std::string(5 * 40, '\xFF');
  const std::string job = "\x1B*c9D\x1B)s64W" + header + "\x1B*c88E\x1B(s216W" + character +
                          "\x1B(9X\x1B*p600x600YX";
  const Rendered pdf(job, "glyph.pdf");
  ASSERT_TRUE(pdf.result.error.empty());
  const auto page = test::RasterOf(pdf.path, 1, 150);
  const double x = 18 + 144, baseline = 36 + 144;  // points
  EXPECT_EQ(page.At(x + 4.8, baseline - 4.8, 150), 0) << "ink inside the square";
  EXPECT_EQ(page.At(x + 10, baseline + 2, 150), 255) << "nothing below the baseline";
  EXPECT_EQ(page.At(x + 12, baseline - 4.8, 150), 255) << "nothing right of 40 dots";
  // The character can be found and copied, though only its bitmap shows.
  ASSERT_FALSE(pdf.words.empty());
  EXPECT_EQ(pdf.words[0].text, "X");
  EXPECT_NEAR(pdf.words[0].x_min, x, 0.1);
}

// The blanks between words stand in the text, also under the bitmaps of a
// narrow proportional soft font, so a search finds "File No" and words do
// not run together.
TEST(PdfJobTest, TheTextKeepsTheBlanksBetweenWords) {
  std::string header(64, '\0');
  header[1] = 64;
  header[13] = 1;
  header[15] = 21;
  header[17] = 36;  // 0.03 inch columns
  header[19] = char(200);
  std::string character = {4, 0, 14, 1, 0, 0, 0, 0, 0, 8, 0, 8, 0, 8, 0, 32};
  character += std::string(8, char(0xFF));
  const std::string soft = "\x1B*c5D\x1B)s64W" + header + "\x1B*c70E\x1B(s24W" + character +
                           "\x1B*c78E\x1B(s24W" + character + "\x1B(5X";
  const struct {
    std::string job, text;
  } cases[] = {
      {soft + "\x1B&a720H\x1B&a720VFN FNF NNF", "FN FNF NNF"},
      {"\x1B(s1p7.92v0s3b4T\x1B&a720H\x1B&a720VFile No.  Value Indication", "File No. Value Indication"},
  };
  for (const auto& c : cases) {
    const Rendered pdf(c.job);
    std::string text;
    for (const PdfWord& word : pdf.words) text += (text.empty() ? "" : " ") + word.text;
    EXPECT_EQ(text, c.text);
    const std::string found = test::RunCommand("pdftotext '" + pdf.path + "' - | grep -c '" +
                                               c.text.substr(0, 6) + "'");
    EXPECT_EQ(found, "1\n") << c.text;
  }
}

// A job read from its file as the printer goes prints as the same bytes in
// memory do: a form overlay defined once for every page, and plain text
// found plain though it is read in stretches.
TEST(PdfJobTest, AJobFromItsFilePrintsAsFromMemory) {
  std::string pcl = "\x1B&f7Y\x1B&f0X\x1B*p0x0YFORM\x1B&f1X\x1B&f7Y\x1B&f4X";
  for (int page = 0; page < 40; ++page) pcl += "Page " + std::to_string(page) + std::string(3000, 'x') + "\f";
  std::string plain;
  for (int line = 0; line < 67; ++line) plain += "line\r\n";
  PdfJobOptions options;
  options.plain_page_lines = 66;
  const std::string in = test::TempPath("job.prn"), from_file = test::TempPath("file.pdf"),
                    from_memory = test::TempPath("memory.pdf");
  for (const std::string& job : {pcl, plain, std::string()}) {
    FILE* f = std::fopen(in.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(job.data(), 1, job.size(), f);
    std::fclose(f);
    const int fd = ::open(in.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const PdfJobResult file = RenderJobFileToPdf({}, fd, from_file, options);
    ::close(fd);
    const PdfJobResult memory = RenderJobToPdf({}, Bytes(job), from_memory, options);
    ASSERT_TRUE(file.error.empty() && memory.error.empty()) << file.error << memory.error;
    EXPECT_EQ(file.pages, memory.pages);
    if (job.empty()) continue;
    EXPECT_EQ(test::RunCommand("pdftotext '" + from_file + "' -"), test::RunCommand("pdftotext '" + from_memory + "' -"));
    EXPECT_EQ(test::RunCommand("pdfinfo '" + from_file + "' | grep 'Page size'"),
              test::RunCommand("pdfinfo '" + from_memory + "' | grep 'Page size'"));
  }
  EXPECT_EQ(test::PdfPageCount(from_file), 2);  // the plain job's, on legal
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  EXPECT_FALSE(RenderJobFileToPdf({}, pipe_ends[0], from_file).error.empty()) << "a pipe is no job file";
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
  for (const std::string& name : {in, from_file, from_memory}) std::remove(name.c_str());
}

TEST(PdfJobTest, AFailedWriteLeavesNoFileUnderTheName) {
  const std::string dir = test::TempPath("nodir") + "/sub/out.pdf";
  const PdfJobResult result = RenderJobToPdf({}, Bytes("A"), dir);
  EXPECT_FALSE(result.error.empty());
  EXPECT_NE(result.error.find(dir), std::string::npos);
}

TEST(PdfJobTest, AJobWithoutAPageWritesNoFileAndKeepsTheEarlierOne) {
  const std::string path = test::TempPath("empty.pdf");
  for (const std::string job : {"", "\x1B" "E\x1B&l0O\x1B(s0p12H\x1B&a10C", "\x1B&f1Y\x1B&f0XA\x1B&f1X"}) {
    SCOPED_TRACE(testing::PrintToString(job));
    {
      FILE* f = std::fopen(path.c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs("six pages", f);
      std::fclose(f);
    }
    const PdfJobResult result = RenderJobToPdf({}, Bytes(job), path);
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.pages, 0u);
    std::vector<uint8_t> kept;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, kept, error));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "six pages");
  }
  std::remove(path.c_str());
}

TEST(PdfJobTest, TheTrayPaperIsThePagesUnlessTheJobSelectsItsOwn) {
  const struct {
    int tray;
    std::string job, size;
  } cases[] = {
      {0, "A", "612 x 792 pts"},
      {3, "A", "612 x 1008 pts"},
      {3, "\x1B&l2AA", "612 x 792 pts"},           // the job's own page size wins
      {2, "\x1B&l3AA\x1B" "EB", "612 x 792 pts"},  // a reset goes back to the tray: the last page
      {3, "line\r\n", "612 x 1008 pts"},          // plain text too
  };
  const std::string path = test::TempPath("tray.pdf");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.job));
    PdfJobOptions options;
    options.paper_code = c.tray;
    ASSERT_TRUE(RenderJobToPdf({}, Bytes(c.job), path, options).error.empty());
    const std::string info = test::RunCommand("pdfinfo '" + path + "' -l 9 | grep 'Page.*size' | tail -1");
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
  }
  std::remove(path.c_str());
}

TEST(PdfJobTest, ALinkAtTheTemporaryNameIsRefusedNotWrittenThrough) {
  const std::string path = test::TempPath("linked.pdf"), victim = test::TempPath("victim");
  const std::string temporary = path + ".part-" + std::to_string(::getpid());
  {
    FILE* f = std::fopen(victim.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("precious", f);
    std::fclose(f);
  }
  ASSERT_EQ(::symlink(victim.c_str(), temporary.c_str()), 0);
  const PdfJobResult result = RenderJobToPdf({}, Bytes("A"), path);
  EXPECT_NE(result.error.find("exists"), std::string::npos) << result.error;
  std::vector<uint8_t> kept;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(victim, kept, error));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "precious");
  EXPECT_FALSE(ReadWholeFile(path, kept, error)) << "no PDF under the name";
  std::remove(temporary.c_str());
  std::remove(victim.c_str());
}

}  // namespace
}  // namespace zeb::pcl
