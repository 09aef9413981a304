// The engine boundary: each file goes to the engine of its data directory.
#include "platform/recordmgr/record_file.h"

#include <filesystem>

#include "platform/recordmgr/engine_choice.h"
#include "platform/recordmgr/file_system.h"
#include "platform/recordmgr/pg_store.h"
#include "platform/recordmgr/record_core.h"
#include "platform/recordmgr/sqlite_store.h"

namespace zeb {
namespace {

// ZEBDB.CONF that cannot be used is not quietly replaced by embedded files.
Status Unusable(const EngineChoice& choice, std::string* refusal) {
  // The reason is optional for the caller, the status is not.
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
  if (choice.connection.empty()) return OpenEmbedded(path, read_only, out, refusal);
  return OpenOnServer(choice.connection, choice.name, read_only, out, refusal);
}

namespace {

// The record manager's rules over the store an engine opened.
Status OnCore(Status opened, std::unique_ptr<RecordStore>& store, std::unique_ptr<RecordFile>& out) {
  if (opened == kOk) out = std::make_unique<RecordCore>(std::move(store));
  return opened;
}

}  // namespace

Status RecordFile::OpenEmbedded(const std::string& path, bool read_only, std::unique_ptr<RecordFile>& out,
                                std::string* refusal) {
  std::unique_ptr<RecordStore> store;
  return OnCore(SqliteStore::Open(path, read_only, store, refusal), store, out);
}

Status RecordFile::OpenOnServer(const std::string& connection, const std::string& name, bool read_only,
                                std::unique_ptr<RecordFile>& out, std::string* refusal) {
  std::unique_ptr<RecordStore> store;
  return OnCore(PgStore::Open(connection, name, read_only, store, refusal), store, out);
}

}  // namespace zeb
