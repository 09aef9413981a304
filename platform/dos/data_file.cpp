// The regular-file test for data files.
#include "platform/dos/data_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zeb {

// stat follows symbolic links, so a link to a regular file passes and a dangling one is not found.
// The type is tested before the permission, so an unreadable directory is reported as not a file.
DataFileStatus CheckDataFile(const std::string& host_path) {
  struct stat st;
  if (host_path.empty() || ::stat(host_path.c_str(), &st) != 0) return DataFileStatus::kNotFound;
  if (!S_ISREG(st.st_mode)) return DataFileStatus::kNotAFile;
  if (::access(host_path.c_str(), R_OK) != 0) return DataFileStatus::kNoPermission;
  return DataFileStatus::kOk;
}

std::string_view DataFileProblem(DataFileStatus status) {
  switch (status) {
    case DataFileStatus::kOk: return "";
    case DataFileStatus::kNotFound: return "file not found";
    case DataFileStatus::kNotAFile: return "not a file";
    case DataFileStatus::kNoPermission: return "no permission";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

}  // namespace zeb
