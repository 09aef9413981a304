// A file written under a temporary name and renamed onto its target when
// whole. The name is created exclusively and never through a link, so a
// link planted there is refused rather than written through; it is removed
// when the file is given up, and also when SIGINT, SIGTERM or SIGHUP ends
// the program meanwhile (after which the handler that was there before
// runs, so a program that restores its terminal on those signals still
// does).
#pragma once

#include <string>

namespace zeb::pcl {

class TemporaryFile {
 public:
  // Creates `path`; fd() is -1 and error() says why when it cannot.
  explicit TemporaryFile(std::string path);
  ~TemporaryFile();  // removes the file unless it was committed
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  // Closes the file and renames it onto `target`; false with error() set.
  bool Commit(const std::string& target);

 private:
  void Discard();

  std::string path_;
  int fd_ = -1;
  int slot_ = -1;  // its place among the names the signal handler removes
  std::string error_;
};

}  // namespace zeb::pcl
