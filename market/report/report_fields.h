// The report fields outside the sales comparison grid that the modules read
// or write: offset, size, width. Where the parent's form leaves a width
// open, the size given is the room the parent stand-in gives the field and
// the modules read such a text only up to its NUL.
#pragma once

#include <array>
#include <string_view>

#include "market/report/report_image.h"

namespace zeb::report {

constexpr ReportField kFileNumber{10, 10, 9};
// When it holds "#", the text after the first "#" is the printed file number.
constexpr ReportField kCaseNumberText{29, 64, 63};
constexpr ReportField kSubjectAddress{93, 49, 48};
constexpr ReportField kSubjectCity{142, 16, 15};
constexpr ReportField kLegalDescription{158, 57, 56};
constexpr ReportField kMapReference{215, 23, 22};

constexpr ReportField kSubjectCompId{560, 12, 11};
// Comparable-database IDs and extra adjustments of grid columns k = 0-2.
constexpr ReportField CompId(int k) { return {uint16_t(572 + 12 * k), 12, 11}; }
constexpr ReportField ExtraAdjustment(int k) { return {uint16_t(608 + 9 * k), 9, 8}; }
// The areas the market-data module replaces with comparables 4-6 in its copy.
constexpr size_t kCompIdsOffset = 572, kCompIdsEnd = 635;

constexpr ReportField kAppraisalDate{670, 9, 8};  // YYYYMMDD
constexpr ReportField kPropertyType{679, 21, 20};
constexpr ReportField kNeighborhoodName{760, 41, 40};
constexpr ReportField kIncomeApproachNote{889, 18, 17};
constexpr ReportField kNeighborhoodMinPrice{907, 5, 4};  // thousands of dollars
constexpr ReportField kNeighborhoodMaxPrice{912, 5, 4};
constexpr ReportField kNeighborhoodComments{1035, 350, 349};
constexpr ReportField kLotSize{1400, 52, 51};
constexpr ReportField kSiteComments{1899, 210, 209};
constexpr ReportField kAdditionalFeatures{3278, 253, 252};
constexpr ReportField kDepreciationComments{3546, 299, 298};
constexpr ReportField kMarketConditions{3865, 275, 274};
constexpr ReportField kCostApproachLayout{4160, 3, 2};  // decimal text
// Width 480 on the parent's form; the extended comments module writes up to
// 650 characters, so the field owns 651 bytes.
constexpr ReportField kCostApproachComments{4393, 651, 480};
constexpr ReportField kCostLivingArea{5140, 13, 12};
constexpr ReportField kCostAmount{5153, 13, 12};
constexpr ReportField kSecondCostAmount{5183, 13, 12};
constexpr ReportField kSiteValue{5391, 9, 8};
constexpr ReportField kCostFigure{5400, 15, 14};
constexpr ReportField kCostApproachValue{5415, 13, 12};
constexpr ReportField kSalesComparisonComments{7744, 245, 244};

// Reconciliation, as the market-data module's summary page shows it.
constexpr ReportField kSalesComparisonValue{8004, 10, 9};
constexpr ReportField kMarketRent{8014, 9, 8};
constexpr ReportField kGrossRentMultiplier{8023, 6, 5};
constexpr ReportField kIncomeApproachValue{8029, 10, 9};
constexpr ReportField kAsIsBox{8039, 2, 1};
constexpr ReportField kSubjectToRepairsBox{8041, 2, 1};
constexpr ReportField kPlansAndSpecsBox{8043, 2, 1};
constexpr ReportField kConditionsOfAppraisal{8045, 152, 151};
constexpr ReportField kFinalReconciliation{8209, 253, 252};
constexpr ReportField kAgencyInstructionsBox{8476, 2, 1};
constexpr ReportField kAgencyInstructions{8478, 71, 70};
constexpr ReportField kFormFiledBox{8549, 2, 1};
constexpr ReportField kDateFiled{8551, 18, 17};  // month and day
constexpr ReportField kYearFiled{8569, 3, 2};
constexpr ReportField kAttachedBox{8572, 2, 1};
constexpr ReportField kValueAsOfDate{8574, 18, 17};  // month and day
constexpr ReportField kValueAsOfYear{8592, 3, 2};
constexpr ReportField kFinalValue{8595, 10, 9};
constexpr ReportField kLineBelowValue{8605, 81, 80};
constexpr ReportField kAppraiser{8686, 27, 26};
constexpr ReportField kReviewAppraiser{8713, 25, 24};
constexpr ReportField kDidInspectBox{8738, 2, 1};
constexpr ReportField kDidNotInspectBox{8740, 2, 1};

// The ten long comment sections, in the extended comments module's order.
struct CommentSection {
  std::string_view title;
  ReportField field;
};
constexpr std::array<CommentSection, 10> kCommentSections{{
    {"LEGAL DESCRIPTION", kLegalDescription},
    {"NEIGHBORHOOD COMMENTS", kNeighborhoodComments},
    {"SITE COMMENTS", kSiteComments},
    {"ADDITIONAL FEATURES", kAdditionalFeatures},
    {"DEPRECIATION COMMENTS", kDepreciationComments},
    {"COMMENTS ON GENERAL MARKET CONDITIONS", kMarketConditions},
    {"COMMENTS ON COST APPROACH", kCostApproachComments},
    {"COMMENTS ON SALES COMPARISON", kSalesComparisonComments},
    {"COMMENTS AND CONDITION OF APPRAISAL", kConditionsOfAppraisal},
    {"COMMENTS ON FINAL RECONCILIATION", kFinalReconciliation},
}};

}  // namespace zeb::report
