// Insert, Update and Delete on the database server. Each is one
// transaction that locks the file's row first (the writers of a file take
// turns), checks everything before it changes anything, and commits: a
// refused write, a killed program or a lost server leaves all of it or none.
#include <algorithm>

#include "platform/recordmgr/key_image.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/pg_file.h"
#include "platform/recordmgr/pg_file_statements.h"
#include "platform/recordmgr/write_keys.h"

namespace zeb {
namespace {

std::span<const uint8_t> Bytes(const std::vector<uint8_t>& v) { return v; }

}  // namespace

Status PgFile::Holds(int key, std::string_view image, bool& held) {
  PgResult r = KeyRun(key, kPgHoldsQuery, {image});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kRecordInUse);
  held = PQntuples(r.get()) > 0;
  return kOk;
}

Status PgFile::AddEntry(int key, std::string_view image, int64_t seq, int64_t id) {
  PgResult r = KeyRun(key, kPgAddEntryQuery, {image, seq, id});
  return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

Status PgFile::DropEntry(int key, std::string_view image, int64_t seq) {
  PgResult r = KeyRun(key, kPgRemoveEntryQuery, {image, seq});
  return PgOk(r.get()) ? kOk : PgStatus(r.get(), *conn_, kRecordInUse);
}

Status PgFile::ReadCurrent(std::string& data, std::string& seqs) {
  PgResult r = Run(kPgRecordByIdSlot, {currency_.current()});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kRecordInUse);
  if (PQntuples(r.get()) == 0) return kConflict;  // deleted by another station
  if (PgInt64(r.get(), 0, 1) != currency_.version()) return kConflict;
  seqs.assign(PgBytes(r.get(), 0, 2));
  data.assign(PgBytes(r.get(), 0, 3));
  if (seqs.size() != spec_.keys.size() * 8 || data.size() < spec_.record_length) return kIoError;
  return kOk;
}

// The callable must end with Commit, since success here does not commit. A failed Commit comes
// back as its status and takes the rollback path as well.
template <typename Write>
Status PgFile::InTransaction(Write write) {
  // Rows read ahead are not served after a write of this station (in a
  // batch the change counter moves only at its end).
  ahead_for_ = -1;
  if (Status s = Begin(); s != kOk) return s;
  const Status s = write();
  if (s != kOk) Rollback(s);
  return s;
}

Status PgFile::InsertOnce(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  size_t stored = 0;
  if (Status s = CheckWrite(spec_, !read_only_, record, key, stored); s != kOk) return s;
  return InTransaction([&] { return InsertLocked(record.first(stored), key, key_buffer); });
}

Status PgFile::InsertLocked(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  Counters counters;
  if (Status s = ReadCounters(counters, true); s != kOk) return s;
  const int64_t seq = ++counters.seq;
  std::vector<KeyState> keys = KeysOf(spec_, record);
  std::vector<uint8_t> seqs(spec_.keys.size() * 8, 0);
  if (Status s = CheckNewKeys(*this, spec_, keys, seq, counters.distinct, seqs.data()); s != kOk) return s;
  const int64_t id = ++counters.last_id;
  PgResult r = Run(kPgInsertRecordSlot, {id, Bytes(seqs), record});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kRecordInUse);
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].null) continue;
    if (Status st = AddEntry(int(k), keys[k].image, keys[k].seq, id); st != kOk) return st;
  }
  ++counters.records;
  if (Status st = WriteCounters(counters); st != kOk) return st;
  if (Status st = Commit(); st != kOk) return st;

  currency_.Inserted(id, key, keys[key].null, keys[key].image, keys[key].seq);
  WriteKeyBuffer(keys[key].raw, key_buffer);
  return kOk;
}

Status PgFile::UpdateOnce(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  if (read_only_) return kAccessDenied;
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  size_t stored = 0;
  if (Status s = CheckWrite(spec_, !read_only_, record, key, stored); s != kOk) return s;
  return InTransaction([&] { return UpdateLocked(record.first(stored), key, key_buffer); });
}

Status PgFile::UpdateLocked(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  // The file's row first: the version read after it is the last committed.
  Counters counters;
  if (Status s = ReadCounters(counters, true); s != kOk) return s;
  std::string old_data, seqs;
  if (Status s = ReadCurrent(old_data, seqs); s != kOk) return s;
  const std::span<const uint8_t> old(reinterpret_cast<const uint8_t*>(old_data.data()), old_data.size());
  auto* seq_bytes = reinterpret_cast<uint8_t*>(seqs.data());

  std::vector<KeyState> before, after;
  std::vector<bool> changed;
  if (Status s = CompareKeys(spec_, old, seq_bytes, record, before, after, changed); s != kOk) return s;
  // A changed value goes to the end of its new group: a new number.
  const int64_t seq = ++counters.seq;
  if (Status s = Rekey(*this, spec_, before, after, changed, seq, currency_.current(), counters.distinct,
                      seq_bytes);
      s != kOk)
    return s;
  // Written even when no key changed: the change counter must move.
  if (Status s = WriteCounters(counters); s != kOk) return s;
  PgResult r = Run(kPgUpdateRecordSlot, {currency_.current(), std::string_view(seqs), record});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kRecordInUse);
  if (Status st = Commit(); st != kOk) return st;

  currency_.Updated(key, after[key].null, after[key].image, after[key].seq);
  WriteKeyBuffer(after[key].raw, key_buffer);
  return kOk;
}

Status PgFile::DeleteOnce() {
  if (read_only_) return kAccessDenied;
  if (!currency_.HasCurrent()) return kInvalidPositioning;
  return InTransaction([&] { return DeleteLocked(); });
}

Status PgFile::DeleteLocked() {
  Counters counters;
  if (Status s = ReadCounters(counters, true); s != kOk) return s;
  std::string old_data, seqs;
  if (Status s = ReadCurrent(old_data, seqs); s != kOk) return s;
  const std::span<const uint8_t> old(reinterpret_cast<const uint8_t*>(old_data.data()), old_data.size());
  if (Status s = RemoveKeys(*this, spec_, old, reinterpret_cast<const uint8_t*>(seqs.data()), counters.distinct);
      s != kOk)
    return s;
  PgResult r = Run(kPgDeleteRecordSlot, {currency_.current()});
  if (!PgOk(r.get())) return PgStatus(r.get(), *conn_, kRecordInUse);
  --counters.records;
  if (Status st = WriteCounters(counters); st != kOk) return st;
  if (Status st = Commit(); st != kOk) return st;
  // Step Next goes on from here; Get Next from the logical place, kept.
  currency_.Deleted();
  return kOk;
}

}  // namespace zeb
