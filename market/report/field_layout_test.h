// For the layout tests: fields that must share an area without overlapping.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "market/report/report_image.h"

namespace zeb {

// The fields lie between `begin` and `end` in offset order, none reaching
// the next, each with room for its NUL, and the last one ends at `end`.
inline void ExpectFieldsTile(std::vector<ReportField> fields, size_t begin, size_t end) {
  std::sort(fields.begin(), fields.end(),
            [](ReportField a, ReportField b) { return a.offset < b.offset; });
  size_t at = begin;
  for (const ReportField& f : fields) {
    SCOPED_TRACE(f.offset);
    EXPECT_GE(f.offset, at);
    EXPECT_GT(f.size, f.width);
    at = size_t(f.offset) + f.size;
  }
  EXPECT_EQ(at, end);
}

}  // namespace zeb
