// Data file names in the numbered data directory.
#include "kit/services/data_path.h"

#include "kit/screen/text_utils.h"

namespace zeb {

int32_t DirectoryNumber = 0;

std::string DataPath(std::string_view name, bool must_exist) {
  if (DirectoryNumber == 0) return std::string(name);
  std::string path = std::to_string(DirectoryNumber) + "/" + std::string(name);
  if (must_exist && !FileExists(path)) return std::string(name);
  return path;
}

}  // namespace zeb
