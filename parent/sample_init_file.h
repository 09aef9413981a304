// The sample ZEBINIT.DAT: product code "ZEB", blue screens with yellow
// fields, thousands separators, rounding to $100, the default comp file.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/services/init_settings.h"

namespace zeb {

// The file settings of the sample (the arithmetic's rounding and marks
// among them), for the sample records made as the modules would make them.
InitSettings SampleInitSettings();

// All ten blocks of the file.
std::vector<uint8_t> SampleInitFile();

}  // namespace zeb
