// The sample set's printer setup file ZEBPSU.DAT: the laser addenda's setup
// for a LaserJet with legal paper, which the laser pages and the sample
// forms are laid out for.
#pragma once

#include <string>

#include "platform/recordmgr/codes.h"

namespace zeb {

// The setup stored under "ADDENDUM": the defaults of a new setup, the
// printer "HP LaserJet", initialization codes that reset the printer and
// select legal paper, reset codes that reset it.
Status WriteSamplePrinterSetup(const std::string& host_path);

}  // namespace zeb
