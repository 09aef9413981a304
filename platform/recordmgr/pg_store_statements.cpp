// SQL text of a file on the database server: each search is one probe of
// a key's primary-key index joined to its record by id.
#include "platform/recordmgr/pg_store_statements.h"

#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/pg_schema.h"
#include "platform/recordmgr/queries.h"

namespace zeb {
// Builds the SQL text of an open file's statements from the tag in its table names and its key
// count. PgStore::Sql sends the slots below kPgFixedSlotCount here and splits the others into a
// key and a query for PgKeySql. Values travel as $ parameters, so their numbering must match the
// lists given to Run and KeyRun.
std::string PgFixedSql(size_t slot, const std::string& tag, size_t keys) {
  const std::string table = RecordsTable(tag);
  // ReadAhead takes these columns by position: id 0, version 1, data 3.
  const std::string steps = "SELECT id, version, seqs, data FROM " + table;
  switch (slot) {
    case kPgStepFirstSlot: return steps + " ORDER BY id LIMIT 1";
    case kPgStepLastSlot: return steps + " ORDER BY id DESC LIMIT 1";
    case kPgStepNextSlot: return steps + " WHERE id > $1::bigint ORDER BY id LIMIT $2::bigint";
    // Descending, so row 0 is the nearest id below $1 and the rows read ahead go on backwards.
    case kPgStepPreviousSlot: return steps + " WHERE id < $1::bigint ORDER BY id DESC LIMIT $2::bigint";
    case kPgRecordByIdSlot: return "SELECT id, version, seqs, data FROM " + table + " WHERE id = $1::bigint";
    case kPgInsertRecordSlot:
      return "INSERT INTO " + table + "(id, version, seqs, data) VALUES($1::bigint, 1, $2::bytea, $3::bytea)";
    case kPgUpdateRecordSlot:
      return "UPDATE " + table + " SET version = version + 1, seqs = $2::bytea, data = $3::bytea WHERE id = $1::bigint";
    case kPgDeleteRecordSlot: return "DELETE FROM " + table + " WHERE id = $1::bigint";
    case kPgReadCountersSlot: return "SELECT records, seq, last_id, counts FROM zeb.files WHERE name = $1::text";
    case kPgLockCountersSlot:
      // Same columns as the plain read; FOR UPDATE keeps the row locked until the transaction
      // ends.
      return "SELECT records, seq, last_id, counts FROM zeb.files WHERE name = $1::text FOR UPDATE";
    case kPgWriteCountersSlot:
      return "UPDATE zeb.files SET records = $2::bigint, seq = $3::bigint, last_id = $4::bigint, "
             "counts = $5::bytea, changes = changes + 1 WHERE name = $1::text";
    case kPgIntegritySlot: {
      // $1 is the record count the file row holds. Every record with a
      // value in a key has its entry there, and every entry its record.
      std::string sql = "SELECT (SELECT count(*) FROM " + table + ") = $1::bigint";
      for (size_t k = 0; k < keys; ++k) {
        const std::string key = KeyTable(tag, k);
        // seqs holds 8 bytes a key and substring counts from 1: key 0 is bytes 1 to 8, key 2
        // starts at 8 * 2 + 1 = 17. Eight zero bytes mean the record has no entry in that key.
        sql += " AND NOT EXISTS (SELECT 1 FROM " + table + " r WHERE substring(r.seqs FROM " +
               std::to_string(8 * k + 1) + " FOR 8) <> '\\x0000000000000000'::bytea AND NOT EXISTS " +
               "(SELECT 1 FROM " + key + " k WHERE k.id = r.id))" + " AND NOT EXISTS (SELECT 1 FROM " +
               key + " k WHERE NOT EXISTS (SELECT 1 FROM " + table + " r WHERE r.id = k.id))";
      }
      return sql;
    }
    default: return "";
  }
}

std::string PgKeySql(const std::string& tag, int key, int query) {
  const std::string table = KeyTable(tag, size_t(key));
  // ReadAhead reads these five columns as 0 to 4. The inner join yields no row for an entry whose
  // record is missing.
  const std::string select = "SELECT k.image, k.seq, r.id, r.version, r.data FROM " + table +
                             " AS k JOIN " + RecordsTable(tag) + " AS r ON r.id = k.id";
  // seq orders entries of equal image: kEqual finds the lowest seq, kLessOrEqual, going down, the
  // highest.
  const std::string up = " ORDER BY k.image, k.seq LIMIT 1";
  const std::string down = " ORDER BY k.image DESC, k.seq DESC LIMIT 1";
  switch (query) {
    case int(KeyQuery::kFirst): return select + up;
    case int(KeyQuery::kLast): return select + down;
    case int(KeyQuery::kEqual): return select + " WHERE k.image = $1::bytea" + up;
    case int(KeyQuery::kGreater): return select + " WHERE k.image > $1::bytea" + up;
    case int(KeyQuery::kGreaterOrEqual): return select + " WHERE k.image >= $1::bytea" + up;
    case int(KeyQuery::kLess): return select + " WHERE k.image < $1::bytea" + down;
    case int(KeyQuery::kLessOrEqual): return select + " WHERE k.image <= $1::bytea" + down;
    case int(KeyQuery::kNext):
      // The pair is compared as a whole, so duplicates are not skipped: after (A, 5) comes (A, 6)
      // if present, then the first entry of a greater image.
      return select + " WHERE (k.image, k.seq) > ($1::bytea, $2::bigint) ORDER BY k.image, k.seq LIMIT $3::bigint";
    case int(KeyQuery::kPrevious):
      return select + " WHERE (k.image, k.seq) < ($1::bytea, $2::bigint) ORDER BY k.image DESC, k.seq DESC LIMIT $3::bigint";
    case kPgHoldsQuery: return "SELECT 1 FROM " + table + " WHERE image = $1::bytea LIMIT 1";
    case kPgAddEntryQuery: return "INSERT INTO " + table + "(image, seq, id) VALUES($1::bytea, $2::bigint, $3::bigint)";
    // (image, seq) is the primary key, so at most one entry goes.
    case kPgRemoveEntryQuery: return "DELETE FROM " + table + " WHERE image = $1::bytea AND seq = $2::bigint";
    default: return "";
  }
}

}  // namespace zeb
