// Writing an initialization file: the parent forms program keeps
// ZEBINIT.DAT, so only its stand-in and the sample-data maker write one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/services/init_settings.h"

namespace zeb {

// The whole file, all ten blocks, with the product code "ZEB": what
// ReadInitFile reads back into the same settings. Texts are cut to their
// room; the settings no module uses are zero.
std::vector<uint8_t> BuildInitFile(const Settings& screen, const InitSettings& init);

// Writes BuildInitFile to the DOS-named file, created or replaced. Returns
// whether all of it was written.
bool WriteInitFile(std::string_view dos_name, const Settings& screen, const InitSettings& init);

}  // namespace zeb
