// Whether a file that is missing could be made where it belongs. A start
// that only reads a file need not make it: in a directory nobody may
// write there is nothing stored to read, and the save that would make it
// says why it cannot.
#pragma once

#include <string>

namespace zeb {

// Why the file at host path `host_path` is missing and could not be made
// there: the errno of the write check of its directory (EROFS for a
// read-only disk or share, EACCES for a directory this user may not write).
// 0 when the file is there (or cannot be told to be missing), when its
// directory may be written, and when a database server holds the file.
int WhyMissingCannotBeMade(const std::string& host_path);

}  // namespace zeb
