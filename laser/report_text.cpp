// ReportText.
#include "laser/report_text.h"

#include <algorithm>

namespace zeb {

std::string ReportText(std::span<const uint8_t> report, int64_t offset) {
  // An offset equal to the size is outside too.
  if (offset < 0 || offset >= static_cast<int64_t>(report.size())) return {};
  auto begin = report.begin() + offset;
  // Without a NUL, find returns the end and the text runs to it.
  return std::string(begin, std::find(begin, report.end(), uint8_t{0}));
}

}  // namespace zeb
