/*
 * Takes the file number field from the report and leaves trimming and justifying to
 * RightJustifyNumber.
 */
#include "market/report/file_number_key.h"

#include "kit/screen/text_utils.h"
#include "market/report/report_fields.h"

namespace zeb {

std::string FileNumberKey(const ConstReportView& report) {
  return RightJustifyNumber(report.Text(report::kFileNumber), kFileNumberKeyWidth);
}

}  // namespace zeb
