// The laser module's files of the sample set: the alternate certification
// text ZEBCERT.DAT, the page templates zebtitle.tpl, zeblettr.tpl and
// zebcomp.tpl, the form macros (*.FRM: 99, 1300-1302 and 1304-1307) and the
// soft fonts the laser pages select: 9210 (ZEB9210.FNT) and the small label
// faces (ZEBLABEL.FNT).
#pragma once

#include <string>
#include <vector>

namespace zeb {

// Writes the laser files into `dir`. Returns false when one cannot be
// written.
bool WriteSampleLaserFiles(const std::string& dir);

// The names of the files WriteSampleLaserFiles writes.
std::vector<std::string> SampleLaserFileNames();

}  // namespace zeb
