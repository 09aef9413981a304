// A PCL job shaped like the laser addenda, for the PDF printer's
// benchmarks: each page a form overlay of the sample set (its macros and
// soft font in the printer's memory), a full page of text in the pages'
// fonts and a few rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zeb::bench {

inline std::vector<uint8_t> AddendaJob(int pages) {
  const char* forms[] = {"1306", "1304", "1302", "1300", "1301"};
  std::string job = "\x1B" "E";
  for (int page = 0; page < pages; ++page) {
    job += std::string("\x1B&f") + forms[page % 5] + "Y\x1B&f4X\x1B&l6D\x1B&l1E";
    job += "\x1B(9210X\x1B&a117H\x1B&a219V" + std::string(60, ' ') + "98-041";
    for (int line = 0; line < 50; ++line) {
      job += "\x1B&l0O\x1B(0U\x1B(s1p9.8400v0s3b4T\x1B&a300H\x1B&a" + std::to_string(800 + line * 140) + "V";
      job += "Line " + std::to_string(line) + " of the addendum text, 1247 Maple Ridge Drive, Westerville";
    }
    job += "\x1B*p300x3000Y\x1B*c2000a4b0P\x1B*c300a300b20g2P\f\x1B&f5X";
  }
  job += "\x1B" "E";
  return {job.begin(), job.end()};
}

}  // namespace zeb::bench
