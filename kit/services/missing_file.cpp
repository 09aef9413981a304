#include "kit/services/missing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/recordmgr/engine_choice.h"

namespace zeb {

int WhyMissingCannotBeMade(const std::string& host_path) {
  struct stat st;
  if (::stat(host_path.c_str(), &st) == 0 || errno != ENOENT) return 0;
  const std::filesystem::path dir = std::filesystem::path(host_path).parent_path();
  if (::access(dir.empty() ? "." : dir.c_str(), W_OK) == 0) return 0;
  const int error = errno;
  // The server makes its files whatever this station's directory allows.
  return EngineFor(host_path).connection.empty() ? error : 0;
}

}  // namespace zeb
