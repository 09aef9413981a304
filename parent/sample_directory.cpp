#include "parent/sample_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zeb {
namespace {

constexpr int kMaxTries = 1000;

}  // namespace

std::string MakeNewSampleDirectory(const std::string& parent, std::string& error) {
  const std::string base = (parent.empty() ? "" : parent + "/") + kSampleDirectoryName;
  for (int n = 1; n <= kMaxTries; ++n) {
    const std::string path = n == 1 ? base : base + "-" + std::to_string(n);
    // mkdir itself decides: a directory made meanwhile by someone else is
    // never taken over.
    if (::mkdir(path.c_str(), 0777) == 0) return path;
    if (errno != EEXIST) {
      error = path + ": " + std::strerror(errno);
      return {};
    }
  }
  error = base + " and " + std::to_string(kMaxTries - 1) + " numbered ones exist already";
  return {};
}

}  // namespace zeb
