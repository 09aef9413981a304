// The record manager's operations on one file through one position block,
// the same on every engine: the checks and statuses of each operation, the
// currencies and how the operations move them, and what a write does to
// the keys. The engine underneath only stores and finds (record_store.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/recordmgr/currency.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/record_store.h"

namespace zeb {

class RecordCore final : public RecordFile {
 public:
  explicit RecordCore(std::unique_ptr<RecordStore> store);

  const FileSpec& spec() const override { return spec_; }
  Status Insert(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) override;
  Status Update(std::span<const uint8_t> record, int key, std::span<uint8_t> key_buffer) override;
  Status Delete() override;
  Status Get(KeyQuery query, int key, bool key_only, std::span<uint8_t> key_buffer,
             std::span<uint8_t> data, uint16_t& length) override;
  Status Step(StepQuery query, std::span<uint8_t> data, uint16_t& length) override;
  Status GetPosition(std::span<uint8_t> data, uint16_t& length) override;
  Status GetDirect(int key, std::span<uint8_t> key_buffer, std::span<uint8_t> data,
                   uint16_t& length) override;
  Status Stat(std::span<uint8_t> data, uint16_t& length, std::span<uint8_t> key_buffer) override;
  Status BeginBatch() override { return store_->BeginBatch(); }
  Status EndBatch() override { return store_->EndBatch(); }
  int64_t RecordCount() override;
  bool IntegrityOk() override { return store_->IntegrityOk(); }
  bool InBatch() const override { return store_->InBatch(); }
  std::string FailureReason() const override { return store_->FailureReason(); }
  bool HeldByParentAfterFork() const override { return store_->HeldByParentAfterFork(); }

 private:
  // The bodies of the writes, between the store's BeginWrite and EndWrite.
  Status InsertRecord(std::span<const uint8_t> record, std::vector<KeyState>& keys, int64_t& id);
  Status UpdateRecord(std::span<const uint8_t> record, std::vector<KeyState>& after);
  Status DeleteRecord();
  // Asks the store for the current row's entry and version when it holds
  // them.
  Status Resolve();
  // Reads the current record inside a write into `old` and `seqs`; 80 when
  // another station changed or deleted it since this block read it.
  Status ReadCurrent(std::vector<uint8_t>& old, std::vector<uint8_t>& seqs);

  std::unique_ptr<RecordStore> store_;
  const FileSpec& spec_;  // the store's, which never changes
  Currency currency_;
  // The counters a write works on (kept to reuse their buffer).
  FileCounters counters_;
};

}  // namespace zeb
