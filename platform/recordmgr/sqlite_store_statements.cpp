// SQL text. Every search reads one index entry and its record by a single
// indexed probe, so a step along a key costs O(log n) at any file size.
#include "platform/recordmgr/sqlite_store_statements.h"

#include "platform/recordmgr/sqlite_status.h"
#include "platform/recordmgr/queries.h"

namespace zeb {
namespace {

constexpr const char* kRecordColumns = "SELECT id, version, seqs, data FROM records";
// What a Step delivers.
constexpr const char* kStepColumns = "SELECT id, version, data FROM records";

}  // namespace

std::string FixedSql(size_t slot) {
  const std::string records = kRecordColumns, steps = kStepColumns;
  switch (slot) {
    case kBeginSlot: return "BEGIN IMMEDIATE";
    case kCommitSlot: return "COMMIT";
    case kRollbackSlot: return "ROLLBACK";
    // Every read is stepped for as long as the caller goes on reading in
    // its direction; a single search reads its first row.
    case kStepFirstSlot: return steps + " ORDER BY id";
    case kStepLastSlot: return steps + " ORDER BY id DESC";
    case kStepNextSlot: return steps + " WHERE id > ?1 ORDER BY id";
    case kStepPreviousSlot: return steps + " WHERE id < ?1 ORDER BY id DESC";
    case kRecordByIdSlot: return records + " WHERE id = ?1";
    case kInsertRecordSlot: return "INSERT INTO records(version, seqs, data) VALUES(1, ?1, ?2)";
    case kUpdateRecordSlot:
      return "UPDATE records SET version = version + 1, seqs = ?2, data = ?3 WHERE id = ?1";
    case kDeleteRecordSlot: return "DELETE FROM records WHERE id = ?1";
    case kWriteCountersSlot: return "UPDATE recordmgr_file SET records = ?1, seq = ?2, counts = ?3";
    case kReadCountersSlot: return "SELECT records, seq, counts FROM recordmgr_file";
    case kReadLegacyCountSlot: return "SELECT records, 0, NULL FROM recordmgr_file";
    case kDataVersionSlot: return "PRAGMA data_version";
    // Stepped once and left on its row, it keeps a walk's read transaction
    // (and so its snapshot) open past the walk's last row.
    case kPinSlot: return "SELECT 1 FROM recordmgr_file";
    default: return "";
  }
}

std::string KeySql(int key, int query) {
  const std::string table = "k" + std::to_string(key);
  const std::string select = "SELECT k.image, k.seq, r.id, r.version, r.data FROM " + table +
                             " AS k CROSS JOIN records AS r ON r.id = k.id";
  // Searches run on as walks (Get Next after the ascending ones, Get
  // Previous after the descending ones); a Get Equal is the first entry
  // from its value on, which the caller checks is of that value.
  const std::string up = " ORDER BY k.image, k.seq";
  const std::string down = " ORDER BY k.image DESC, k.seq DESC";
  switch (query) {
    case int(KeyQuery::kFirst): return select + up;
    case int(KeyQuery::kLast): return select + down;
    case int(KeyQuery::kEqual): return select + " WHERE k.image >= ?1" + up;
    case int(KeyQuery::kGreater): return select + " WHERE k.image > ?1" + up;
    case int(KeyQuery::kGreaterOrEqual): return select + " WHERE k.image >= ?1" + up;
    case int(KeyQuery::kLess): return select + " WHERE k.image < ?1" + down;
    case int(KeyQuery::kLessOrEqual): return select + " WHERE k.image <= ?1" + down;
    case int(KeyQuery::kNext):
      return select + " WHERE (k.image, k.seq) > (?1, ?2) ORDER BY k.image, k.seq";
    case int(KeyQuery::kPrevious):
      return select + " WHERE (k.image, k.seq) < (?1, ?2) ORDER BY k.image DESC, k.seq DESC";
    case kHoldsQuery: return "SELECT 1 FROM " + table + " WHERE image = ?1 LIMIT 1";
    case kAddEntryQuery: return "INSERT INTO " + table + "(image, seq, id) VALUES(?1, ?2, ?3)";
    case kRemoveEntryQuery: return "DELETE FROM " + table + " WHERE image = ?1 AND seq = ?2";
    case kDistinctQuery: return "SELECT count(*) FROM (SELECT DISTINCT image FROM " + table + ")";
    case kMaxSeqQuery: return "SELECT coalesce(max(seq), 0) FROM " + table;
    default: return "";
  }
}

Status RunStatement(sqlite3_stmt* s, Status busy) {
  if (s == nullptr) return kIoError;
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return SqliteStatus(rc, busy);
}

}  // namespace zeb
