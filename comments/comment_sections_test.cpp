/*
 * Checks the section table and the functions built on it against fixed cases and against the
 * report's own field table. The functions tested depend only on their arguments and constant data,
 * so the tests need no fixture and can run in any order. The comparison with the field table
 * catches an offset or a width that was changed on one side only.
 */
#include "comments/comment_sections.h"

#include <gtest/gtest.h>

#include "market/report/report_fields.h"

namespace zeb {
namespace {

TEST(CommentSectionsTest, StartingSectionFromThePageAndField) {
  struct Case {
    int page, field, section;
  };
  constexpr Case kCases[] = {{1, 13, 1}, {2, 88, 2},  {3, 0, 3},    {4, 0, 1},  {6, 0, 4},
                             {6, 1, 5},  {6, 2, 6},   {6, 3, 0},    {7, 38, 7}, {11, 5, 8},
                             {11, 8, 9}, {11, 9, 10}, {11, 12, 10}, {12, 0, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "page " << c.page << " field " << c.field);
    EXPECT_EQ(StartingSection(c.page, c.field), c.section);
  }
}

TEST(CommentSectionsTest, CostApproachLayoutSetsSectionSeven) {
  struct Case {
    int layout, report_length, text_row, text_width;
  };
  // Outside 0-10 the nearest layout is taken, so the short comment stays
  // within its 651-byte room and never shrinks to nothing.
  constexpr Case kCases[] = {{0, 650, 10, 1040}, {1, 500, 8, 1200}, {2, 450, 7, 1280},
                             {3, 400, 7, 1280},  {10, 50, 7, 1280}, {11, 50, 7, 1280},
                             {-1, 650, 10, 1040}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.layout);
    const auto layouts = SectionLayouts(c.layout);
    const SectionLayout& cost = layouts[kCostApproachSection - 1];
    EXPECT_EQ(cost.report_length, c.report_length);
    EXPECT_EQ(cost.text_row, c.text_row);
    EXPECT_EQ(cost.text_width, c.text_width);
    // The added 1 is the terminating NUL: layout 0, the longest, needs 650 + 1 = 651 bytes.
    EXPECT_LE(cost.report_length + 1, report::kCostApproachComments.size);
    // Section 1 is looked at again for each layout number, to show that the number leaves a
    // section other than 7 alone.
    EXPECT_EQ(layouts[0].report_length, 56);
    EXPECT_EQ(layouts[0].text_width, 1280);
  }
}

TEST(CommentSectionsTest, ShortCommentsFitTheirReportFields) {
  // The report's field table and this table describe the same short comments.
  for (int i = 0; i < kSectionCount; ++i) {
    SCOPED_TRACE(i + 1);
    const auto& field = report::kCommentSections[i].field;
    EXPECT_EQ(kCommentSections[i].report_offset, field.offset);
    // The table holds length 0 for section 7, since its real length comes from the layout number
    // in the report; only its offset can be compared.
    if (i + 1 != kCostApproachSection) {
      EXPECT_EQ(kCommentSections[i].report_length, field.width);
    }
  }
}

TEST(CommentSectionsTest, LibraryCodes) {
  EXPECT_EQ(LibraryCode(kCommentSections[0]), 0);
  EXPECT_EQ(LibraryCode(kCommentSections[2]), 200);
  EXPECT_EQ(LibraryCode(kCommentSections[1]), 201);
  EXPECT_EQ(LibraryCode(kCommentSections[9]), 202);
}

}  // namespace
}  // namespace zeb
