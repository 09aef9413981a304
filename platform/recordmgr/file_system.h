// What the engine needs to know of the file system a record-manager file
// lives on: how its path is handed to SQLite, and whether other hosts may
// share it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zeb {

// `path` as SQLite must see it: always a plain file name, never a URI
// (a relative name gets "./" in front, so "file:x.dat" is that file).
std::string PlainPath(const std::string& path);

// The directory a path's file is in ("." for a bare name).
std::string DirectoryOf(const std::string& path);

// The name of the network or cluster file system that holds `path` (a
// file or directory), or empty when it is local or cannot be told. WAL's
// shared memory is coherent on one host only, so files there are opened
// in rollback-journal mode or not at all.
std::string NetworkFileSystemOf(const std::string& path);

// Whether ZEB_NETWORK_FILES=journal asks for files on a network file
// system to be opened in rollback-journal mode.
bool NetworkFilesAllowed();

// For tests: the file-system magic number every later statfs answers
// (nullopt: the real one).
void SetFileSystemMagicForTesting(std::optional<long> magic);

}  // namespace zeb
