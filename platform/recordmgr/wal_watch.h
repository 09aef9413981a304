// Notices commits to a WAL-mode SQLite file without taking a lock: every
// commit rewrites the header of the shared WAL index (layout documented by
// SQLite), so an unchanged header means an unchanged file. The index is the
// one the connection itself has mapped, reached through the VFS.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct sqlite3;

namespace zeb {

class WalWatch {
 public:
  static constexpr size_t kHeaderSize = 48;
  using Stamp = std::array<uint8_t, kHeaderSize>;

  // Finds the WAL index of `db`'s main file; false when there is none. The
  // mapping belongs to the connection and lives as long as it is open.
  bool Watch(sqlite3* db);
  bool Watching() const { return header_ != nullptr; }
  // The current header; two equal stamps mean no commit in between.
  Stamp Now() const;
  // Whether the header is still `stamp` (cheaper than Now() == stamp).
  bool Still(const Stamp& stamp) const;

 private:
  const volatile uint8_t* header_ = nullptr;
};

}  // namespace zeb
