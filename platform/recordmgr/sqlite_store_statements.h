// The SQL of a record file and the slots its prepared statements are kept
// in (shared by the parts of SqliteStore).
#pragma once

#include <cstddef>
#include <string>

#include <sqlite3.h>

#include "platform/recordmgr/codes.h"

namespace zeb {

// Statements that do not depend on a key.
enum FixedSlot : size_t {
  kBeginSlot, kCommitSlot, kRollbackSlot, kStepFirstSlot, kStepLastSlot, kStepNextSlot,
  kStepPreviousSlot, kRecordByIdSlot, kInsertRecordSlot, kUpdateRecordSlot,
  kDeleteRecordSlot, kWriteCountersSlot, kReadCountersSlot, kReadLegacyCountSlot, kDataVersionSlot,
  kPinSlot, kFixedSlotCount
};

// Rows a sequential read fetches ahead on a file in rollback-journal mode.
constexpr int kReadAhead = 64;

// Per-key statements after the nine searches of KeyQuery.
constexpr int kHoldsQuery = 9, kAddEntryQuery = 10, kRemoveEntryQuery = 11,
              kDistinctQuery = 12, kMaxSeqQuery = 13, kKeyQueryCount = 14;

std::string FixedSql(size_t slot);
std::string KeySql(int key, int query);

// Steps a statement that returns no row (a write, a transaction's start
// or end) and resets it; `busy` is the status of a lock held elsewhere.
Status RunStatement(sqlite3_stmt* s, Status busy);

// Resets a statement when the row read from it is no longer needed.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* s) : s_(s) {}
  ~ResetOnExit() { sqlite3_reset(s_); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* s_;
};

}  // namespace zeb
