// PrintPlainHeadingPage.
#include "laser/plain_heading_page.h"

#include <algorithm>
#include <string>

#include "laser/text_format.h"

namespace zeb {
namespace {

constexpr int kMaxLeftMargin = 19;
constexpr int kFirstEmptyLine = 7;

}  // namespace

void PrintPlainHeadingPage(LaserPrinter& printer, const HeadingFields& heading, int left_margin,
                           int page_length) {
  // The clamp must come before the cast: a negative margin turned into size_t would ask for a huge
  // string.
  const std::string margin(size_t(std::clamp(left_margin, 0, kMaxLeftMargin)), ' ');
  auto line = [&](std::string_view text) {
    printer.Write(margin + std::string(text) + std::string(kLineEnd));
  };
  printer.Initialize();
  line(std::string(13, ' ') + heading.borrower);
  line(std::string(13, ' ') + heading.address);
  // With values no longer than their widths, county, state and zip start 32, 56 and 80 characters
  // after the margin.
  line(std::string(5, ' ') + PadRight(heading.city, 27) + PadRight(heading.county, 24) +
       PadRight(heading.state, 24) + heading.zip);
  line(std::string(7, ' ') + heading.client);
  // Length 10 gives four empty lines (7 to 10), and a length below 7 gives none. These lines carry
  // no margin.
  for (int n = kFirstEmptyLine; n <= page_length; ++n) printer.Write(kLineEnd);
  printer.Flush();
  printer.Reset();
}

}  // namespace zeb
