// Where data files are: in the user's numbered data directory, which the
// parent forms program hands to each module on its command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb {

// The user's data directory number; 0 means there is none. Set by each
// program's start-up from its command line.
extern int32_t DirectoryNumber;

// The DOS name of data file `name`: "n/name" with DirectoryNumber n != 0,
// except that with `must_exist` the plain name is given when no such file
// can be opened there; the plain name with n = 0.
std::string DataPath(std::string_view name, bool must_exist);

}  // namespace zeb
