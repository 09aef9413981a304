/*
 * Puts comps into the file inside record-manager transactions. The first insert opens one, the
 * insert that brings the pending count to kBatchSize closes it, and the next insert opens another.
 * Call Finish for the tail, since the destructor drops its status.
 */
#include "market/comps/comp_loader.h"

#include "kit/screen/text_utils.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/record_manager.h"

namespace zeb::comps {

Status CompLoader::Begin() {
  if (batch_) return kOk;
  RecordFile* file = OpenFileOf(comp_.block());
  if (!file) return kFileNotOpen;
  const Status s = file->BeginBatch();
  batch_ = s == kOk;
  return s;
}

Status CompLoader::Insert(const CompRecord& record) {
  if (Status s = Begin(); s != kOk) return s;
  const Status s = comp_.file.Insert(record.Stored(), 0, std::string_view("\x05\x12\x50\x51\x54\x55", 6));
  if (s == kOk) ++pending_;
  if (pending_ >= kBatchSize) {
    if (Status f = Finish(); f != kOk) return f;
  }
  return s;
}

Status CompLoader::InsertNew(CompRecord& record) {
  if (next_id_ < 0) next_id_ = NextCompNumber(comp_);
  if (!CompIdFits(next_id_)) return kDuplicateKey;
  record.SetText(kId, CompIdText(next_id_));
  PrepareForSave(record);
  const Status s = Insert(record);
  // Advances only on success, so a refused insert leaves the number for the next record.
  if (s == kOk) next_id_ += 1;
  return s;
}

Status CompLoader::Finish() {
  if (!batch_) return kOk;
  // Cleared before the commit, so a failed one is not tried again by the destructor.
  batch_ = false;
  RecordFile* file = OpenFileOf(comp_.block());
  const Status s = file ? file->EndBatch() : kFileNotOpen;
  if (s == kOk) committed_ += pending_;
  pending_ = 0;
  return s;
}

}  // namespace zeb::comps
