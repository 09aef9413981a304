// Whether a data file (a report, the initialization file, a template, the
// merge data) can be read as one: only a regular file is, so that a FIFO
// never hangs a reader and a directory never reads as an empty file.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

enum class DataFileStatus { kOk, kNotFound, kNotAFile, kNoPermission };

// The state of the host file `host_path` for reading.
DataFileStatus CheckDataFile(const std::string& host_path);

// "file not found", "not a file", "no permission"; empty for kOk.
std::string_view DataFileProblem(DataFileStatus status);

}  // namespace zeb
