// Test fixture for the page builders: a merge table and report image the
// test fills line by line, the main screen fields, a fake printer and the
// job the pages print from.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/screen/dates.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "laser/addendum_job.h"
#include "laser/fake_printer_test.h"
#include "laser/report_text.h"
#include "platform/console/headless_console.h"

namespace zeb {

class PageTest : public ::testing::Test {
 protected:
  PageTest() {
    ResetSettings();
    UseConsole(console_);
    heading_.file_number = "F123";
    heading_.borrower = "John Doe";
    heading_.address = "12 Elm Street";
    heading_.city = "Springfield";
    heading_.county = "Greene";
    heading_.state = "MO";
    heading_.zip = "65801";
    heading_.client = "First Bank";
  }

  void SetLine(int n, std::string text) { lines_[n] = std::move(text); }
  void SetReport(size_t offset, std::string_view text) {
    std::memcpy(&report_[offset], text.data(), text.size());
  }

  // The job over the lines set so far.
  AddendumJob& Job(bool photo_switch = false) {
    std::string text;
    for (int n = 1; n <= MergeTable::kMaxLines; ++n) text += lines_[n] + "\r\n";
    merge_ = MergeTable::Parse(text);
    job_.photo_switch = photo_switch;
    return job_;
  }

  HeadlessConsole console_{""};
  ScopedToday today_{DateRecord{3, 2, 1988}};
  std::array<std::string, MergeTable::kMaxLines + 1> lines_;
  std::vector<uint8_t> report_ = std::vector<uint8_t>(kReportImageSize, 0);
  MergeTable merge_;
  HeadingFields heading_;
  TemplateInterpreter templates_{merge_, report_};
  AddendumJob job_{merge_, heading_, report_, "19880203", false, templates_, {}};
  FakePrinter printer_;
};

// The heading block of the fixture's fields with the photo layout off.
inline constexpr std::string_view kHeadingBlockOff =
    "\x1B(9210X\x1B&l6D\x1B&l1E"
    "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s0b125T\x1B&a5097H\x1B&a219VFile No."
    "\x1B(9210X\x1B&a117H\x1B&a219V"
    "                                                                                        F123"
    "\x1B&l6D\x1B&l1E"
    "\x1B&a117H\x1B&a579V           John Doe"
    "\x1B&a117H\x1B&a699V           12 Elm Street"
    "\x1B&a117H\x1B&a819V    Springfield                Greene                  "
    "MO                      65801\r\n"
    "\x1B&a117H\x1B&a939V      First Bank";

}  // namespace zeb
