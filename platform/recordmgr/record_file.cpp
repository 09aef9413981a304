// The engine boundary: each file goes to the engine of its data directory.
#include "platform/recordmgr/record_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/recordmgr/engine_choice.h"
#include "platform/recordmgr/file_system.h"
#include "platform/recordmgr/pg_store.h"
#include "platform/recordmgr/sqlite_store.h"

namespace zeb {
namespace {

// ZEBDB.CONF that cannot be used is not quietly replaced by embedded files.
Status Unusable(const EngineChoice& choice, std::string* refusal) {
  if (refusal != nullptr) *refusal = choice.problem;
  return kRecordManagerInactive;
}

}  // namespace

Status RecordFile::Create(const std::string& path, std::span<const uint8_t> spec, bool keep_existing,
                          std::string* refusal) {
  const EngineChoice choice = EngineFor(path);
  if (!choice.problem.empty()) return Unusable(choice, refusal);
  if (choice.connection.empty()) return SqliteStore::Create(path, spec, keep_existing, refusal);
  // As on disk: a file is not made in a directory that is not there.
  std::error_code ec;
  if (!std::filesystem::is_directory(DirectoryOf(PlainPath(path)), ec)) return kCreateError;
  return PgStore::Create(choice.connection, choice.name, spec, keep_existing, refusal);
}

Status RecordFile::Open(const std::string& path, bool read_only, std::unique_ptr<RecordFile>& out,
                        std::string* refusal) {
  const EngineChoice choice = EngineFor(path);
  if (!choice.problem.empty()) return Unusable(choice, refusal);
  if (choice.connection.empty()) return SqliteStore::Open(path, read_only, out, refusal);
  return PgStore::Open(choice.connection, choice.name, read_only, out, refusal);
}

Status DeliverRecord(const FileSpec& spec, std::string_view record, int key, bool key_only,
                     std::span<uint8_t> key_buffer, std::span<uint8_t> data, uint16_t& length) {
  if (record.size() < spec.record_length) return kIoError;  // damaged record
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(record.data()), record.size());
  if (key >= 0) {  // the raw key, segment by segment, as far as the buffer goes
    size_t at = 0;
    for (const Segment& s : spec.keys[key].segments) {
      const size_t n = std::min<size_t>(s.length, key_buffer.size() - std::min(at, key_buffer.size()));
      if (n > 0) std::memcpy(key_buffer.data() + at, bytes.data() + s.position - 1, n);
      at += s.length;
    }
  }
  if (key_only) return kOk;
  // A record longer than the buffer: the part that fits, and status 22.
  const size_t capacity = std::min<size_t>(length, data.size());
  const size_t n = std::min(capacity, record.size());
  if (n > 0) std::memcpy(data.data(), record.data(), n);
  length = uint16_t(n);
  return n < record.size() ? kDataBufferTooShort : kOk;
}

}  // namespace zeb
