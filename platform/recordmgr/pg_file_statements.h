// The SQL of a file on the database server and the slots its prepared
// statements are kept in. Table names come from the file's hex tag
// (pg_schema.h); every value is a bound parameter, and $1 of every read is
// the file's name, for the change counter read with the rows.
#pragma once

#include <cstddef>
#include <string>

namespace zeb {

// Statements of PgFile::Open and Create come first.
constexpr size_t kPgOpenSlots = 4;

enum PgFixedSlot : size_t {
  kPgStepFirstSlot, kPgStepLastSlot, kPgStepNextSlot, kPgStepPreviousSlot, kPgRecordByIdSlot,
  kPgInsertRecordSlot, kPgUpdateRecordSlot, kPgDeleteRecordSlot, kPgReadCountersSlot,
  kPgLockCountersSlot, kPgWriteCountersSlot, kPgChangesSlot, kPgIntegritySlot, kPgFixedSlotCount
};

constexpr int kPgReadAhead = 64;

// Per-key statements after the nine searches of KeyQuery.
constexpr int kPgHoldsQuery = 9, kPgAddEntryQuery = 10, kPgRemoveEntryQuery = 11,
              kPgKeyQueryCount = 12;

// Row layouts: key reads give image, seq, id, version, data, changes; step
// reads and the record by id give id, version, seqs, data (and changes).
constexpr int kPgKeyChangesColumn = 5, kPgStepChangesColumn = 4;

// `keys`: the file's number of keys.
std::string PgFixedSql(size_t slot, const std::string& tag, size_t keys);
std::string PgKeySql(const std::string& tag, int key, int query);

}  // namespace zeb
