// For tests of a full or read-only disk: a small tmpfs mounted on a fresh
// directory, which needs the right to mount (root in a container). Without
// it, Mounted() is false and the test skips itself.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zeb::testing {

class MountedDisk {
 public:
  explicit MountedDisk(size_t bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zebdisk-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    dir_ = pattern;
    options_ = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
  }
  ~MountedDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  MountedDisk(const MountedDisk&) = delete;
  MountedDisk& operator=(const MountedDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::filesystem::path& dir() const { return dir_; }

  // Takes what room is left.
  void Fill() {
    std::ofstream out(dir_ / "filler", std::ios::binary);
    const std::string block(4096, 'z');
    while (out.write(block.data(), std::streamsize(block.size()))) {
    }
  }
  bool MakeReadOnly() {
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
  }

 private:
  std::filesystem::path dir_;
  std::string options_;
  bool mounted_ = false;
};

}  // namespace zeb::testing
