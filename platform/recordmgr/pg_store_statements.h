// The SQL of a file on the database server and the slots its prepared
// statements are kept in. Table names come from the file's hex tag
// (pg_schema.h); every value is a bound parameter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zeb {

// Statements of PgStore::Open and Create come first.
constexpr size_t kPgOpenSlots = 4;

enum PgFixedSlot : size_t {
  kPgStepFirstSlot, kPgStepLastSlot, kPgStepNextSlot, kPgStepPreviousSlot, kPgRecordByIdSlot,
  kPgInsertRecordSlot, kPgUpdateRecordSlot, kPgDeleteRecordSlot, kPgReadCountersSlot,
  kPgLockCountersSlot, kPgWriteCountersSlot, kPgIntegritySlot, kPgFixedSlotCount
};

// Rows a sequential read fetches at once: the first fetch of a walk, and
// the most, which later fetches grow to (four times the one before), so
// that a short key range reads few rows too many and a long scan makes
// few round trips. The last parameter of the Next and Previous reads.
constexpr int64_t kPgFirstFetch = 16, kPgLastFetch = 1024;

// Per-key statements after the nine searches of KeyQuery.
constexpr int kPgHoldsQuery = 9, kPgAddEntryQuery = 10, kPgRemoveEntryQuery = 11,
              kPgKeyQueryCount = 12;

// Row layouts: key reads give image, seq, id, version, data; step reads
// and the record by id give id, version, seqs, data.

// `keys`: the file's number of keys.
std::string PgFixedSql(size_t slot, const std::string& tag, size_t keys);
std::string PgKeySql(const std::string& tag, int key, int query);

}  // namespace zeb
