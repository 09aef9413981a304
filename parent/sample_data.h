// The sample data set a new user starts from, written into one directory:
//   ZEBINIT.DAT    the initialization file
//   REPORT01.RPT   the report image (8742 bytes, the report at offset 0)
//   REPORT01.PHR   its phrase table
//   REPORT02.RPT, REPORT02.PHR  a second report, of another borrower
//   ADDM.DAT       comparables 4-6 of REPORT01 (none yet for REPORT02)
//   merge.dat      the report's merge lines
//   ZEBCOMPS.DAT   the comp file, `comps` closed sales
//   ZEBCOMNT.DAT   the comment library
//   ADDM.DAT       the market report store, with the report's extended comments
//   ZEBPSU.DAT     the printer setup of the laser addenda (a LaserJet, legal paper)
//   ZEBCERT.DAT    the laser module's alternate certification
//   *.tpl, *.FRM, *.FNT  the laser module's page templates, form macros and soft fonts
// Everything follows from the seed: the same options give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zeb {

inline constexpr const char* kSampleReportFile = "REPORT01.RPT";
inline constexpr const char* kSamplePhraseFile = "REPORT01.PHR";

struct SampleOptions {
  int comps = 200;
  uint64_t seed = 1;
  bool force = false;  // replace files of the set that `dir` already holds
};

// The names of the files the set is made of.
std::vector<std::string> SampleFileNames();

// Writes the set into `dir`, which is created when missing. A directory
// that already holds a file of the set (by name, without regard to case) is
// a user's data: it is refused, nothing written, unless `force` is set.
// Returns false with `error` saying which files or which failure and why.
bool MakeSampleData(const std::string& dir, const SampleOptions& options, std::string& error);

}  // namespace zeb
