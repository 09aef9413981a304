// For tests of anything that keeps data files: a fresh temporary data
// directory made the current directory for the life of the object, then
// removed, with the previous current directory back.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zeb::testing {

class ScopedDataDirectory {
 public:
  // `prefix` names the directory in the temporary directory ("zebaddm").
  explicit ScopedDataDirectory(std::string_view prefix) : old_dir_(std::filesystem::current_path()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  ~ScopedDataDirectory() {
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }
  ScopedDataDirectory(const ScopedDataDirectory&) = delete;
  ScopedDataDirectory& operator=(const ScopedDataDirectory&) = delete;

  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_dir_, dir_;
};

}  // namespace zeb::testing
