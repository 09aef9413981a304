// The calls of a file on the database server as the caller makes them:
// each runs once, and once more on a new session when it found its session
// lost before anything of it reached the server.
#include "platform/recordmgr/pg_file.h"

namespace zeb {

template <typename Op>
Status PgFile::Call(bool write, Op op) {
  reopen_failure_.clear();
  conn_->ClearError();
  // Writes after a batch that the server cut off would be kept alone
  // while the batch's are gone: they answer its status until EndBatch.
  if (write && batch_failure_ != kOk) return batch_failure_;
  // A session dropped earlier (at the time limit, or lost by the last
  // call) is replaced before this call, outside a batch.
  if (conn_->Lost() && !batch_ && !Reopen()) return kRecordManagerInactive;
  const uint64_t answered = conn_->Answered();
  const bool in_batch = batch_;
  const Status s = op();
  if (s != kRecordManagerInactive || in_batch || conn_->TimedOut() || !conn_->Lost() ||
      conn_->Answered() != answered)
    return s;
  if (!Reopen()) return kRecordManagerInactive;
  return op();
}

Status PgFile::Insert(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  return Call(true, [&] { return InsertOnce(record, key, key_buffer); });
}

Status PgFile::Update(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) {
  return Call(true, [&] { return UpdateOnce(record, key, key_buffer); });
}

Status PgFile::Delete() {
  return Call(true, [&] { return DeleteOnce(); });
}

Status PgFile::Get(KeyQuery query, int key, bool key_only, std::span<uint8_t> key_buffer,
                   std::span<uint8_t> data, uint16_t& length) {
  return Call(false, [&] { return GetOnce(query, key, key_only, key_buffer, data, length); });
}

Status PgFile::Step(StepQuery query, std::span<uint8_t> data, uint16_t& length) {
  return Call(false, [&] { return StepOnce(query, data, length); });
}

Status PgFile::GetDirect(int key, std::span<uint8_t> key_buffer, std::span<uint8_t> data,
                         uint16_t& length) {
  return Call(false, [&] { return GetDirectOnce(key, key_buffer, data, length); });
}

Status PgFile::Stat(std::span<uint8_t> data, uint16_t& length, std::span<uint8_t> key_buffer) {
  return Call(false, [&] { return StatOnce(data, length, key_buffer); });
}

Status PgFile::BeginBatch() {
  return Call(true, [&] { return BeginBatchOnce(); });
}

int64_t PgFile::RecordCount() {
  int64_t count = -1;
  Call(false, [&] { return RecordCountOnce(count); });
  return count;
}

bool PgFile::IntegrityOk() {
  bool ok = false;
  Call(false, [&] { return IntegrityOnce(ok); });
  return ok;
}

}  // namespace zeb
