// Where zebsample puts the sample set when it is given no directory: a new
// directory under the current one, never one that exists already.
#pragma once

#include <string>

namespace zeb {

inline constexpr const char* kSampleDirectoryName = "zeb-sample";

// Creates the first of NAME, NAME-2, NAME-3, ... that does not exist in
// `parent` and returns its path ("parent/NAME-2"; just the name when
// `parent` is empty). Returns an empty string with `error` set when none
// can be created.
std::string MakeNewSampleDirectory(const std::string& parent, std::string& error);

}  // namespace zeb
