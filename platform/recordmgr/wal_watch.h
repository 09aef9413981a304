// Notices commits to a WAL-mode SQLite file without taking a lock: every
// commit rewrites the header of the shared WAL index (layout documented by
// SQLite), so an unchanged header means an unchanged file. The index is the
// one the connection itself has mapped, reached through the VFS.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
  // The current header (taken when a walk starts); two equal stamps mean
  // no commit in between.
  Stamp Now() const;
  // Whether the header is still `stamp` (cheaper than Now() == stamp; it
  // is asked before every row of a walk).
  bool Still(const Stamp& stamp) const {
    std::atomic_thread_fence(std::memory_order_acquire);
    const auto* words = reinterpret_cast<const volatile uint64_t*>(header_);
    uint64_t differ = 0;
    for (size_t i = 0; i < kHeaderSize / 8; ++i) {
      uint64_t was;
      std::memcpy(&was, stamp.data() + i * 8, 8);
      differ |= words[i] ^ was;
    }
    return differ == 0;
  }

 private:
  const volatile uint8_t* header_ = nullptr;
};

}  // namespace zeb
