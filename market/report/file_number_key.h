// The report's file number as the key of the modules' own records.
#pragma once

#include <string>

#include "market/report/report_image.h"

namespace zeb {

constexpr int kFileNumberKeyWidth = 9;

// The trimmed file number right-justified in 9 characters when it is
// digits only, else left-justified and padded with blanks to 9.
std::string FileNumberKey(const ConstReportView& report);

}  // namespace zeb
