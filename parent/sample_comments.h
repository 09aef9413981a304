// The sample comment library ZEBCOMNT.DAT: a few boilerplate comments for
// each section and field of the library's title table.
#pragma once

#include <string>

#include "platform/recordmgr/codes.h"

namespace zeb {

// Creates the library at `host_path` (replacing one that is there) as the
// comment screens would: 300-byte records, one 6-byte key.
Status WriteSampleComments(const std::string& host_path);

}  // namespace zeb
