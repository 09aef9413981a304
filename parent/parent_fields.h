// Report fields that only the parent and its merge.dat know: places in the
// report image that the modules never read by offset. They fill gaps
// between the modules' fields (report_fields.h), so both sets share one
// image without overlap.
#pragma once

#include "market/report/report_image.h"

namespace zeb::parent {

constexpr ReportField kSubjectCounty{238, 25, 24};
constexpr ReportField kSubjectState{263, 3, 2};
constexpr ReportField kSubjectZip{266, 11, 10};
constexpr ReportField kBorrower{277, 41, 40};
constexpr ReportField kCurrentOwner{318, 41, 40};
constexpr ReportField kLender{359, 41, 40};
constexpr ReportField kLenderAddress{400, 61, 60};
constexpr ReportField kCensusTract{461, 9, 8};
constexpr ReportField kAppraisalFee{635, 11, 10};

// The client's name and address as the letter, title page and invoice show it.
constexpr ReportField kClientName{1452, 36, 35};
constexpr ReportField kClientAddress1{1488, 36, 35};
constexpr ReportField kClientAddress2{1524, 36, 35};
constexpr ReportField kClientAddress3{1560, 36, 35};

// The appraiser's firm: heading of the invoice, signature of the letter.
constexpr ReportField kFirmName{1596, 41, 40};
constexpr ReportField kFirmAddress1{1637, 41, 40};
constexpr ReportField kFirmAddress2{1678, 41, 40};
constexpr ReportField kFirmPhone{1719, 41, 40};
constexpr ReportField kFirmLicense{1760, 41, 40};

}  // namespace zeb::parent
