// Helpers for the printer tests: jobs written as text with "\x1B" escapes,
// their pages, and what poppler reads back from a PDF we wrote.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/pcl/pcl_interpreter.h"
#include "platform/pcl/pdf_job.h"

namespace zeb::pcl::test {

// The span borrows the string's storage, so the string must outlive it and stay unchanged.
inline std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// With `keep` the job runs on the caller's interpreter, so what earlier jobs left there still
// applies and its counters can be checked afterwards.
inline std::vector<Page> PagesOf(const std::string& job, PclInterpreter* keep = nullptr) {
  PclInterpreter local;
  PclInterpreter& printer = keep ? *keep : local;
  printer.Feed(Bytes(job));
  printer.EndJob();
  return printer.TakePages();
}

// The text of a page's runs, characters joined.
inline std::string TextOf(const Page& page) {
  std::string out;
  for (const TextRun& run : page.texts) {
    // Characters from 128 up become '?', and the bar closes each run: runs AB and C give "AB|C|".
    for (const auto& c : run.characters) out += char(c.character < 128 ? c.character : '?');
    out += '|';
  }
  return out;
}

// A word as pdftotext -bbox gives it, in points from the sheet's top left.
struct PdfWord {
  int page;
  double x_min, y_min, x_max, y_max;
  std::string text;
};

// The process id keeps test programs running side by side apart; within one process the same name
// gives the same path.
inline std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/zebpcl-" + std::to_string(::getpid()) + "-" + name;
}

// Returns standard output alone and drops the exit status, so a tool that is not installed looks
// like one that printed nothing.
inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// The number after `name="` in `tag`; 0 when it is not there.
inline double Attribute(const std::string& tag, const std::string& name) {
  // The 2 skips the equals sign and the opening quote; atof then stops at the closing quote.
  const size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + name.size() + 2);
}

// Walks the page and word tags in the order they stand, so a word belongs to the last page tag
// before it and pages count from 1. The text is kept as written in the HTML, with entities such as
// &amp; left undecoded.
inline std::vector<PdfWord> WordsOf(const std::string& pdf) {
  const std::string html = RunCommand("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  std::vector<PdfWord> words;
  int page = 0;
  size_t at = 0;
  while (true) {
    const size_t next_page = html.find("<page ", at);
    const size_t next_word = html.find("<word ", at);
    if (next_word == std::string::npos) break;
    if (next_page != std::string::npos && next_page < next_word) {
      ++page;
      at = next_page + 6;
      continue;
    }
    const size_t open_end = html.find('>', next_word);
    const size_t close = html.find("</word>", open_end);
    if (open_end == std::string::npos || close == std::string::npos) break;
    const std::string tag = html.substr(next_word, open_end - next_word);
    words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                     Attribute(tag, "yMax"), html.substr(open_end + 1, close - open_end - 1)});
    at = close + 7;
  }
  return words;
}

inline int PdfPageCount(const std::string& pdf) {
  const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null");
  // atoi skips the blanks after the 6 characters of "Pages:". No such line, as when pdfinfo fails,
  // gives -1.
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

}  // namespace zeb::pcl::test

namespace zeb::pcl::test {

// A page of a PDF as grey pixels (0 black, 255 white) at `dpi`.
struct GreyPage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  // `dpi` must be the one the page was rasterized at: 90 pt at 100 dpi is pixel 125. Points off
  // the page read as white, and so does a failed raster, so check width before trusting a 255.
  int At(double x_pt, double y_pt, int dpi) const {
    const int x = int(x_pt * dpi / 72), y = int(y_pt * dpi / 72);
    if (x < 0 || y < 0 || x >= width || y >= height) return 255;
    return pixels[size_t(y) * size_t(width) + size_t(x)];
  }
};

inline GreyPage RasterOf(const std::string& pdf, int page, int dpi) {
  const std::string out = TempPath("raster");
  // -singlefile makes pdftoppm add just ".pgm" to the name, without a page number, which is the
  // name opened below.
  RunCommand("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
             std::to_string(page) + " -singlefile '" + pdf + "' '" + out + "' 2>/dev/null");
  GreyPage grey;
  FILE* f = std::fopen((out + ".pgm").c_str(), "rb");
  if (!f) return grey;
  int maxval = 0;
  if (std::fscanf(f, "P5 %d %d %d", &grey.width, &grey.height, &maxval) == 3 && maxval == 255) {
    // fscanf stops right after the 255; the one whitespace byte before the pixels must go, or all
    // of them shift by one.
    std::fgetc(f);
    grey.pixels.resize(size_t(grey.width) * size_t(grey.height));
    if (std::fread(grey.pixels.data(), 1, grey.pixels.size(), f) != grey.pixels.size()) grey.pixels.clear();
  }
  std::fclose(f);
  std::remove((out + ".pgm").c_str());
  // A short read or a bad header leaves no pixels; zero sizes then make At() answer from its range
  // check instead of indexing an empty vector.
  if (grey.pixels.empty()) grey.width = grey.height = 0;
  return grey;
}

}  // namespace zeb::pcl::test
