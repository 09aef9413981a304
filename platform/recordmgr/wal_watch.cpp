/*
 * Borrows the WAL index mapping from SQLite's own file object and copies its header out; Watch
 * must have returned true before Now is called, since Now reads through header_ unchecked.
 */
#include "platform/recordmgr/wal_watch.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace zeb {
namespace {

constexpr int kIndexRegionSize = 32768;  // the WAL index is mapped in 32 KiB regions

}  // namespace

bool WalWatch::Watch(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr || file->pMethods->iVersion < 2)
    return false;
  void volatile* region = nullptr;
  // The zero before &region asks SQLite not to create the index, so a missing one comes back as
  // SQLITE_OK with a null region.
  if (file->pMethods->xShmMap(file, 0, kIndexRegionSize, 0, &region) != SQLITE_OK ||
      region == nullptr)
    return false;
  header_ = static_cast<const volatile uint8_t*>(region);
  return true;
}

WalWatch::Stamp WalWatch::Now() const {
  // Eight bytes a load: the index is mapped page-aligned.
  Stamp stamp;
  std::atomic_thread_fence(std::memory_order_acquire);
  const auto* words = reinterpret_cast<const volatile uint64_t*>(header_);
  for (size_t i = 0; i < kHeaderSize / 8; ++i) {
    const uint64_t word = words[i];
    std::memcpy(stamp.data() + i * 8, &word, 8);
  }
  return stamp;
}

}  // namespace zeb
