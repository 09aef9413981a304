// The laser module's files of the sample set: the alternate certification
// text ZEBCERT.DAT. The page templates (zebcomp.tpl, zeblettr.tpl,
// zebtitle.tpl) and the printer's font and form files belong here too.
#pragma once

#include <string>

namespace zeb {

// Writes the laser files into `dir`. Returns false when one cannot be
// written.
bool WriteSampleLaserFiles(const std::string& dir);

}  // namespace zeb
