/*
 * Checks the report views on zeroed in-memory images, with no file involved. Texts and marks are
 * stored through a ReportView, then compared both through the view and as raw bytes, because a
 * wrong offset used for reading and writing alike would go unnoticed through the view alone. The
 * last test looks at the field constants themselves and how they lie in the image. Each test
 * builds its own ReportBuffer, so the tests can run in any order.
 */
#include "market/report/report_image.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "market/report/field_layout_test.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

// Takes exactly n bytes, NULs included, so a test can see the terminator and the cleared rest that
// Text hides.
std::string BytesAt(const ReportBuffer& report, size_t offset, size_t n) {
  return std::string(reinterpret_cast<const char*>(report.Bytes().data()) + offset, n);
}

TEST(ReportImageTest, GeneralFieldsSitAtTheirOffsets) {
  // Offset and width are repeated as plain numbers, since a mistyped constant would agree with
  // itself. CompId(2) is 572 + 2 * 12 = 596 and ExtraAdjustment(1) is 608 + 9 = 617.
  struct Case { const char* name; ReportField field; uint16_t offset, width; };
  const Case kCases[] = {
      {"file number", report::kFileNumber, 10, 9},
      {"legal", report::kLegalDescription, 158, 56},
      {"subject id", report::kSubjectCompId, 560, 11},
      {"comp id 2", report::CompId(2), 596, 11},
      {"extra adjustment 1", report::ExtraAdjustment(1), 617, 8},
      {"appraisal date", report::kAppraisalDate, 670, 8},
      {"neighborhood min", report::kNeighborhoodMinPrice, 907, 4},
      {"neighborhood", report::kNeighborhoodComments, 1035, 349},
      {"market conditions", report::kMarketConditions, 3865, 274},
      {"site value", report::kSiteValue, 5391, 8},
      {"sales comparison", report::kSalesComparisonComments, 7744, 244},
      {"rent multiplier", report::kGrossRentMultiplier, 8023, 5},
      {"agency text", report::kAgencyInstructions, 8478, 70},
      {"year filed", report::kYearFiled, 8569, 2},
      {"review appraiser", report::kReviewAppraiser, 8713, 24},
      {"did not inspect", report::kDidNotInspectBox, 8740, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh zeroed image per case, so that a non-zero byte before the field can only come from
    // this write.
    ReportBuffer report;
    const std::string text(c.width, 'x');
    report.View().SetText(c.field, text);
    EXPECT_EQ(c.field.offset, c.offset);
    // One byte more than the width, to include the NUL: the legal description fills bytes 158 to
    // 213 and has its NUL at 214.
    EXPECT_EQ(BytesAt(report, c.offset, c.width + 1), text + '\0');
    EXPECT_EQ(report.View().Text(c.field), text);
    EXPECT_EQ(report.Bytes()[c.offset - 1], 0);  // the field before is untouched
  }
}

TEST(ReportImageTest, TextIsCutToWidthAndEndsWithNul) {
  ReportBuffer report;
  const ReportView view = report.View();
  view.SetText(report::kFileNumber, "1234567890123");
  EXPECT_EQ(view.Text(report::kFileNumber), "123456789");
  // The cut text takes bytes 10 to 18, so the NUL lands on 19, the last byte the field owns.
  EXPECT_EQ(report.Bytes()[19], 0);
  EXPECT_EQ(report.Bytes()[20], 0);  // the next field's first byte

  view.SetText(report::kFileNumber, "12");  // a shorter text clears the rest
  // The length 10 must be given, because a string built from the literal alone would end after
  // "12".
  EXPECT_EQ(BytesAt(report, 10, 10), std::string("12\0\0\0\0\0\0\0\0", 10));
}

TEST(ReportImageTest, ReadsStopAtTheFieldOrImageEnd) {
  ReportBuffer report;
  report.Bytes()[10] = 'A';
  // Fills bytes 11 to 39, well past the file number's last byte at 19.
  for (size_t i = 11; i < 40; ++i) report.Bytes()[i] = 'B';  // no NUL in the field
  // Without a NUL the read gives all 10 bytes of the field's size, one more than its width of 9.
  EXPECT_EQ(report.View().Text(report::kFileNumber), "ABBBBBBBBB");
  // TextAt knows no field size, so it runs from byte 10 to the zero at byte 40, 30 characters.
  EXPECT_EQ(report.View().TextAt(10).size(), 30u);
  report.Bytes()[kReportSize - 1] = 'Z';
  // No NUL can follow the last byte, so the image's end has to stop this read.
  EXPECT_EQ(report.View().TextAt(kReportSize - 1), "Z");
  EXPECT_EQ(report.View().TextAt(kReportSize), "");
}

TEST(ReportImageTest, CheckBoxesHoldTheirMarkOrNothing) {
  ReportBuffer report;
  const ReportView view = report.View();
  EXPECT_FALSE(view.Checked(report::kAsIsBox));
  view.SetCheck(report::kAsIsBox, 'X');
  EXPECT_TRUE(view.Checked(report::kAsIsBox));
  EXPECT_EQ(BytesAt(report, 8039, 2), std::string("X\0", 2));
  // A stored blank is a character in the field, yet Checked looks for something other than blanks.
  view.SetCheck(report::kAsIsBox, ' ');
  EXPECT_FALSE(view.Checked(report::kAsIsBox));
  view.SetCheck(report::kAsIsBox, 0);
  // Mark 0 is stored as an empty text, which zeroes both bytes of the box.
  EXPECT_EQ(report.Bytes()[8039], 0);
}

// A mistyped offset or size shows as an overlap.
TEST(ReportImageTest, FieldsDoNotOverlap) {
  // A constant added to report_fields.h is checked only once it is listed here. Neighbours may
  // touch: the subject ID owns bytes 560 to 571 and CompId(0) starts at 572, so a size of 13 there
  // would overlap.
  const ReportField kFields[] = {
      report::kFileNumber, report::kCaseNumberText, report::kSubjectAddress,
      report::kSubjectCity, report::kLegalDescription, report::kMapReference,
      report::kSubjectCompId, report::CompId(0), report::CompId(1), report::CompId(2),
      report::ExtraAdjustment(0), report::ExtraAdjustment(1), report::ExtraAdjustment(2),
      report::kAppraisalDate, report::kPropertyType, report::kNeighborhoodName,
      report::kIncomeApproachNote, report::kNeighborhoodMinPrice, report::kNeighborhoodMaxPrice,
      report::kNeighborhoodComments, report::kLotSize, report::kSiteComments,
      report::kAdditionalFeatures, report::kDepreciationComments, report::kMarketConditions,
      report::kCostApproachLayout, report::kCostApproachComments, report::kCostLivingArea,
      report::kCostAmount, report::kSecondCostAmount, report::kSiteValue, report::kCostFigure,
      report::kCostApproachValue, report::kSalesComparisonComments,
      report::kSalesComparisonValue, report::kMarketRent, report::kGrossRentMultiplier,
      report::kIncomeApproachValue, report::kAsIsBox, report::kSubjectToRepairsBox,
      report::kPlansAndSpecsBox, report::kConditionsOfAppraisal, report::kFinalReconciliation,
      report::kAgencyInstructionsBox, report::kAgencyInstructions, report::kFormFiledBox,
      report::kDateFiled, report::kYearFiled, report::kAttachedBox, report::kValueAsOfDate,
      report::kValueAsOfYear, report::kFinalValue, report::kLineBelowValue,
      report::kAppraiser, report::kReviewAppraiser, report::kDidInspectBox,
      report::kDidNotInspectBox};
  // The last box, at 8740 with size 2, ends exactly at kReportSize.
  ExpectFieldsTile({std::begin(kFields), std::end(kFields)}, 0, kReportSize);
}

}  // namespace
}  // namespace zeb
