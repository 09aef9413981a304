// One open record-manager file seen through one position block: the
// boundary the record manager's calls cross. Its one implementation,
// RecordCore (record_core.h), runs the operations on either engine's
// storage: the embedded one (sqlite_store.h), one SQLite database per file
// at the host path, or the database server (pg_store.h), chosen per data
// directory (engine_choice.h). Both give the same statuses, key orders,
// currencies and sharing rules.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/recordmgr/codes.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/queries.h"

namespace zeb {

class RecordFile {
 public:
  // Creates the file at `path` (replacing an existing one unless
  // `keep_existing`, which answers 59). The file is left closed. A file
  // that a station of any process has open is not replaced: 85, and the
  // caller opens the file that is there. 88 (embedded files on a network
  // file system) and 20 (database server unreachable) come with the reason
  // in `*refusal` (when given).
  static Status Create(const std::string& path, std::span<const uint8_t> spec, bool keep_existing,
                       std::string* refusal = nullptr);
  // Opens `path`; on kOk `out` holds the file. Refusals as Create.
  static Status Open(const std::string& path, bool read_only, std::unique_ptr<RecordFile>& out,
                     std::string* refusal = nullptr);
  // Opens a file of one engine by name, whatever the data directory's
  // choice (the tools that move files between engines): the embedded file
  // at `path`, or the file `name` on the database server `connection`.
  static Status OpenEmbedded(const std::string& path, bool read_only, std::unique_ptr<RecordFile>& out,
                             std::string* refusal = nullptr);
  static Status OpenOnServer(const std::string& connection, const std::string& name, bool read_only,
                             std::unique_ptr<RecordFile>& out, std::string* refusal = nullptr);
  virtual ~RecordFile() = default;

  virtual const FileSpec& spec() const = 0;

  // The operations. `data` is the caller's buffer, `length` the data length
  // in and out; `key_buffer` receives the key `key` of the record found.
  virtual Status Insert(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) = 0;
  virtual Status Update(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) = 0;
  virtual Status Delete() = 0;
  virtual Status Get(KeyQuery query, int key, bool key_only, std::span<uint8_t> key_buffer,
                     std::span<uint8_t> data, uint16_t& length) = 0;
  virtual Status Step(StepQuery query, std::span<uint8_t> data, uint16_t& length) = 0;
  virtual Status GetPosition(std::span<uint8_t> data, uint16_t& length) = 0;
  virtual Status GetDirect(int key, std::span<uint8_t> key_buffer, std::span<uint8_t> data,
                           uint16_t& length) = 0;
  virtual Status Stat(std::span<uint8_t> data, uint16_t& length, std::span<uint8_t> key_buffer) = 0;

  // A batch puts many writes in one transaction (bulk loads): each write
  // still stands or falls alone, but nothing is committed before EndBatch.
  virtual Status BeginBatch() = 0;
  virtual Status EndBatch() = 0;

  // The number of records, or -1 when the file cannot be read.
  virtual int64_t RecordCount() = 0;
  // Checks the file's storage and indexes; true when no fault is found.
  virtual bool IntegrityOk() = 0;
  virtual bool InBatch() const = 0;
  // The engine's own words for the last failure (the database server's
  // reason), or empty.
  virtual std::string FailureReason() const { return {}; }
  // Whether a child of fork() must leave its copy of this file untouched
  // (closing it would act on the parent's file or session).
  virtual bool HeldByParentAfterFork() const = 0;
};

}  // namespace zeb
