// The ten comment sections of the report: where each one's short comment
// lives in the report image, the parent's page and field that lead to it,
// its heading and its comment library slot; and the screen layout of its
// extended text, which for the cost approach depends on the report.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "market/report/report_image.h"

namespace zeb {

constexpr int kSectionCount = 10;
// Characters of an extended text, and the bytes of its buffer with the NUL.
constexpr int kExtendedWidth = 1280, kExtendedBufferSize = 1400;
constexpr int kCostApproachSection = 7;

struct CommentSection {
  std::string_view heading;  // with its trailing blank
  int page;
  int field;
  uint16_t report_offset;
  int report_length;  // section 7: set from the report (CostApproachLayout)
  int library_slot;   // 0: no library
};

// Sections 1 to 10 at indices 0 to 9.
extern const std::array<CommentSection, kSectionCount> kCommentSections;

// Where a section's extended text stands and how long its short comment is.
struct SectionLayout {
  int report_length;
  int text_row;    // the heading is on the row above
  int text_width;  // characters of the extended text
};

// The layouts of the ten sections for a report whose cost-approach layout
// number is `cost_layout`: section 7's short comment is 650 characters for
// layout 0 and 550 - 50 n otherwise; its extended text starts at row 10
// (1040 characters) for layout 0 and row 8 (1200) for layout 1. Numbers
// outside 0-10 count as the nearest of them, so that a short comment never
// grows past its room in the report nor shrinks to nothing.
std::array<SectionLayout, kSectionCount> SectionLayouts(int cost_layout);

// The cost-approach layout number held as text at its offset in the report.
int CostApproachLayout(const ConstReportView& report);

// The section the editor starts in for the parent's page and field; 0 for
// page 6 with a field other than 0-2 (the section loop turns it into 10).
int StartingSection(int page, int field);

// The library code of a section's texts: 200 + slot - 1, or 0.
int LibraryCode(const CommentSection& section);

}  // namespace zeb
