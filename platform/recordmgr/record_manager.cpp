// Dispatch of the record-manager call and the table of open files.
#include "platform/recordmgr/record_manager.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_file.h"

namespace zeb {
namespace {

constexpr uint32_t kMagic = 0x314D525A;  // "ZRM1"
// Lock biases (+100 to +400) ask for record locks; no caller uses them, so
// the operation runs as without them.
constexpr int kLockBiasStep = 100;

struct OpenFiles {
  std::unordered_map<uint32_t, std::unique_ptr<RecordFile>> files;
  uint32_t next_handle = 1;
  // Set in a child of fork() until its first call closes the parent's files.
  bool inherited = false;
  std::string refusal;
  // The file the last call found, which the next one most often names
  // again (a walk); 0 when none.
  uint32_t last_handle = 0;
  RecordFile* last_file = nullptr;
};

OpenFiles& Table() {
  static OpenFiles* table = [] {
    pthread_atfork(nullptr, nullptr, [] { Table().inherited = true; });
    return new OpenFiles;
  }();
  return *table;
}

// A child of fork() holds none of its parent's locks, but SQLite's table of
// them, copied with the parent's connections, says it does: an Open of the
// same file would take no lock, and the parent's close would then remove
// the log under the child's writes. Closing the copies in the child clears
// that table; it releases nothing of the parent's (locks belong to a
// process). A file the engine says belongs to the parent (an embedded file
// in the middle of a batch, any database-server session) is left alone.
void CloseInheritedFiles() {
  OpenFiles& table = Table();
  table.inherited = false;
  table.last_handle = 0;
  for (auto& entry : table.files)
    if (entry.second->HeldByParentAfterFork()) static_cast<void>(entry.second.release());
  table.files.clear();
}

RecordFile* Lookup(std::span<const uint8_t, kPositionBlockSize> block) {
  if (LoadU32(&block[0]) != kMagic) return nullptr;
  OpenFiles& table = Table();
  const uint32_t handle = LoadU32(&block[4]);
  if (handle == table.last_handle && handle != 0) return table.last_file;
  auto it = table.files.find(handle);
  if (it == table.files.end()) return nullptr;
  table.last_handle = handle;
  table.last_file = it->second.get();
  return table.last_file;
}

// The path in a key buffer: up to the first NUL, within the buffer.
std::string PathIn(std::span<const uint8_t> key) {
  const auto end = std::find(key.begin(), key.end(), uint8_t(0));
  return std::string(key.begin(), end);
}

Status Open(std::span<uint8_t, kPositionBlockSize> block, std::span<const uint8_t> key, int mode) {
  std::unique_ptr<RecordFile> file;
  OpenFiles& table = Table();
  table.refusal.clear();
  if (Status s = RecordFile::Open(PathIn(key), mode == kOpenReadOnly, file, &table.refusal); s != kOk)
    return s;
  const uint32_t handle = table.next_handle++;
  table.files[handle] = std::move(file);
  std::fill(block.begin(), block.end(), uint8_t(0));
  StoreU32(&block[0], kMagic);
  StoreU32(&block[4], handle);
  return kOk;
}

Status Close(std::span<uint8_t, kPositionBlockSize> block) {
  if (Lookup(block) == nullptr) return kFileNotOpen;
  Table().files.erase(LoadU32(&block[4]));
  Table().last_handle = 0;
  std::fill(block.begin(), block.end(), uint8_t(0));
  return kOk;
}

bool KeyQueryOf(int op, KeyQuery& query) {
  switch (op) {
    case kGetEqual: query = KeyQuery::kEqual; return true;
    case kGetNext: query = KeyQuery::kNext; return true;
    case kGetPrevious: query = KeyQuery::kPrevious; return true;
    case kGetGreater: query = KeyQuery::kGreater; return true;
    case kGetGreaterOrEqual: query = KeyQuery::kGreaterOrEqual; return true;
    case kGetLess: query = KeyQuery::kLess; return true;
    case kGetLessOrEqual: query = KeyQuery::kLessOrEqual; return true;
    case kGetFirst: query = KeyQuery::kFirst; return true;
    case kGetLast: query = KeyQuery::kLast; return true;
    default: return false;
  }
}

bool StepQueryOf(int op, StepQuery& query) {
  switch (op) {
    case kStepNext: query = StepQuery::kNext; return true;
    case kStepFirst: query = StepQuery::kFirst; return true;
    case kStepLast: query = StepQuery::kLast; return true;
    case kStepPrevious: query = StepQuery::kPrevious; return true;
    default: return false;
  }
}

// The operations on an open file.
Status FileCall(RecordFile& file, int op, std::span<uint8_t, kPositionBlockSize> position_block,
                std::span<uint8_t> data, uint16_t& data_length, size_t in_length,
                std::span<uint8_t> key, int key_number) {
  KeyQuery key_query;
  StepQuery step_query;
  if (KeyQueryOf(op, key_query)) return file.Get(key_query, key_number, false, key, data, data_length);
  if (op > kKeyOnly && KeyQueryOf(op - kKeyOnly, key_query))
    return file.Get(key_query, key_number, true, key, data, data_length);
  if (StepQueryOf(op, step_query)) return file.Step(step_query, data, data_length);
  switch (op) {
    case kClose: return Close(position_block);
    case kInsert: return file.Insert(data.first(in_length), key_number, key);
    case kUpdate: return file.Update(data.first(in_length), key_number, key);
    case kDelete: return file.Delete();
    case kStat: return file.Stat(data, data_length, key);
    case kGetPosition: return file.GetPosition(data, data_length);
    case kGetDirect: return file.GetDirect(key_number, key, data, data_length);
    default: return kInvalidOperation;
  }
}

}  // namespace

Status RecordManagerCall(int op, std::span<uint8_t, kPositionBlockSize> position_block,
                         std::span<uint8_t> data, uint16_t& data_length,
                         std::span<uint8_t> key, int key_number) {
  if (Table().inherited) CloseInheritedFiles();
  if (op >= kLockBiasStep && op < 5 * kLockBiasStep) op %= kLockBiasStep;
  const size_t in_length = std::min<size_t>(data_length, data.size());
  if (op == kOpen) return Open(position_block, key, key_number);
  if (op == kCreate) {
    Table().refusal.clear();
    return RecordFile::Create(PathIn(key), data.first(in_length), key_number == -1,
                              &Table().refusal);
  }

  RecordFile* file = Lookup(position_block);
  if (file == nullptr) return kFileNotOpen;
  const Status status = FileCall(*file, op, position_block, data, data_length, in_length, key, key_number);
  // A failure of the database server: the server's own words, for the message.
  if (status == kRecordManagerInactive || status == kIoError || status == kDiskFull ||
      status == kAccessDenied)
    Table().refusal = op == kClose ? std::string() : file->FailureReason();
  return status;
}

RecordFile* OpenFileOf(std::span<const uint8_t, kPositionBlockSize> position_block) {
  if (Table().inherited) CloseInheritedFiles();
  return Lookup(position_block);
}

const std::string& RefusalReason() { return Table().refusal; }

}  // namespace zeb
