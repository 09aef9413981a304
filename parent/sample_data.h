// The sample data set a new user starts from, written into one directory:
//   ZEBINIT.DAT    the initialization file
//   REPORT01.RPT   the report image (8742 bytes, the report at offset 0)
//   REPORT01.PHR   its phrase table
//   REPORT02.RPT, REPORT02.PHR  a second report, of another borrower
//   ADDM.DAT       comparables 4-6 of REPORT01 (none yet for REPORT02)
//   merge.dat      the report's merge lines
//   ZEBCOMPS.DAT   the comp file, `comps` closed sales
//   ZEBCOMNT.DAT   the comment library
//   ZEBCERT.DAT    the laser module's alternate certification
//   *.tpl, *.FRM, *.FNT  the laser module's page templates, form macros and soft font
// Everything follows from the seed: the same options give the same bytes.
#pragma once

#include <cstdint>
#include <string>

namespace zeb {

inline constexpr const char* kSampleReportFile = "REPORT01.RPT";
inline constexpr const char* kSamplePhraseFile = "REPORT01.PHR";

struct SampleOptions {
  int comps = 200;
  uint64_t seed = 1;
};

// Writes the set into `dir`, which is created when missing; existing files
// of the same names are replaced. Returns false with `error` saying which
// file failed and why.
bool MakeSampleData(const std::string& dir, const SampleOptions& options, std::string& error);

}  // namespace zeb
