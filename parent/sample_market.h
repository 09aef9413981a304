// The market-data module's part of the sample set: comparables 4-6 of the
// first sample report saved in ADDM.DAT as the module saves them, and a
// second report, of another borrower, with none saved yet.
#pragma once

#include <string>

#include "kit/services/btrieve.h"
#include "market/report/report_image.h"

namespace zeb {

inline constexpr const char* kSecondReportFile = "REPORT02.RPT";
inline constexpr const char* kSecondPhraseFile = "REPORT02.PHR";

// The second report: `first` with its own file number, borrower and
// subject address.
void FillSecondSampleReport(const ConstReportView& first, const ReportView& report);

// Saves comparables 4-6 of `report` (its grid columns replaced by three
// more sales, with their totals computed) into the ADDM.DAT of `dir`.
// Returns the record manager's status.
Status WriteSampleMarketReport(const std::string& dir, ConstReportView report);

}  // namespace zeb
