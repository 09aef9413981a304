// Which stations have a record-manager file open, across processes. Every
// Open holds a shared lock on one byte of the file (an open-file-description
// lock, at an offset SQLite never locks); a Create that would replace the
// file holds that byte exclusively while it renames the new file into
// place. So a Create is refused while any station of any process has the
// file open, and an Open never lands on a file that is being replaced.
//
// A process keeps one descriptor per file for these locks and closes it only
// when its last station on the file has closed: closing any descriptor of a
// file drops all of the process's POSIX locks on it, SQLite's included. (A
// connection the process opened on the file outside the engine is not
// covered by that.)
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

#include "platform/recordmgr/codes.h"

namespace zeb {

// One station's hold on a file.
class StationLock {
 public:
  StationLock() = default;
  ~StationLock() { Release(); }
  StationLock(StationLock&& other) noexcept { *this = std::move(other); }
  StationLock& operator=(StationLock&& other) noexcept;

  // Holds the file `path` names now. kOk; 12 when there is none; 85 when a
  // Create kept replacing it for longer than a short wait; 2 when it
  // cannot be opened.
  Status Hold(const std::string& path);
  void Release();

 private:
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  bool held_ = false;
};

// A Create's exclusive hold on the file it replaces, kept until destroyed.
class ReplaceLock {
 public:
  ReplaceLock() = default;
  ~ReplaceLock();
  ReplaceLock(const ReplaceLock&) = delete;
  ReplaceLock& operator=(const ReplaceLock&) = delete;

  // kOk: no station has `path` open and none can open it until this lock
  // is gone. 12 when there is no file; 85 while a station of this or
  // another process has it open; 25 when it cannot be locked.
  Status Take(const std::string& path);

 private:
  int fd_ = -1;
};

}  // namespace zeb
