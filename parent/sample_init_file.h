// The sample ZEBINIT.DAT: product code "ZEB", blue screens with yellow
// fields, thousands separators, rounding to $100, the default comp file.
#pragma once

#include <cstdint>
#include <vector>

namespace zeb {

// All ten blocks of the file.
std::vector<uint8_t> SampleInitFile();

}  // namespace zeb
