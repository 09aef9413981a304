// The section table and the layout rules of the cost-approach section.
#include "comments/comment_sections.h"

#include <algorithm>

#include "kit/screen/text_utils.h"
#include "market/report/report_fields.h"

namespace zeb {

// Row i describes section i + 1, and StartingSection returns these numbers as literals, so the
// order of the rows must stay. Sections can share a library slot: 3, 4, 7 and 8 all have slot 1
// and so the same library code, 200.
const std::array<CommentSection, kSectionCount> kCommentSections{{
    {"LEGAL DESCRIPTION: ", 1, 13, 158, 56, 0},
    {"NEIGHBORHOOD COMMENTS: ", 2, 88, 1035, 349, 2},
    {"SITE COMMENTS: ", 3, 43, 1899, 209, 1},
    {"ADDITIONAL FEATURES: ", 6, 0, 3278, 252, 1},
    {"DEPRECIATION COMMENTS: ", 6, 1, 3546, 298, 2},
    {"COMMENTS ON GENERAL MARKET CONDITIONS: ", 6, 2, 3865, 274, 3},
    {"COMMENTS ON COST APPROACH: ", 7, 38, 4393, 0, 1},
    {"COMMENTS ON SALES COMPARISON: ", 11, 0, 7744, 244, 1},
    {"COMMENTS AND CONDITION OF APPRAISAL: ", 11, 8, 8045, 151, 2},
    {"COMMENTS ON FINAL RECONCILIATION: ", 11, 9, 8209, 252, 3},
}};

std::array<SectionLayout, kSectionCount> SectionLayouts(int cost_layout) {
  std::array<SectionLayout, kSectionCount> layouts;
  // Row 7 and the full width hold for each section; only section 7 is overridden below, and
  // layouts 2 to 10 keep both values even there.
  for (int i = 0; i < kSectionCount; ++i)
    layouts[i] = {kCommentSections[i].report_length, 7, kExtendedWidth};
  const int n = std::clamp(cost_layout, 0, 10);
  SectionLayout& cost = layouts[kCostApproachSection - 1];
  // Layout 0 stands outside the formula, which would give it 550. The highest number after the
  // clamp, 10, still leaves 550 - 500 = 50 characters.
  cost.report_length = n == 0 ? 650 : 550 - 50 * n;
  if (n == 0) {
    cost.text_row = 10;
    cost.text_width = 1040;
  } else if (n == 1) {
    cost.text_row = 8;
    cost.text_width = 1200;
  }
  return layouts;
}

int CostApproachLayout(const ConstReportView& report) {
  // Clamping in 64 bits before the cast keeps a number too large for int from wrapping into a
  // valid layout.
  return int(std::clamp<int64_t>(LeadingNumber(report.Text(report::kCostApproachLayout)), -1, 99));
}

int StartingSection(int page, int field) {
  switch (page) {
    case 2: return 2;
    case 3: return 3;
    case 6: return field >= 0 && field <= 2 ? 4 + field : 0;
    case 7: return 7;
    case 11: return field < 8 ? 8 : field == 8 ? 9 : 10;
    default: return 1;
  }
}

int LibraryCode(const CommentSection& section) {
  return section.library_slot == 0 ? 0 : 200 + section.library_slot - 1;
}

}  // namespace zeb
