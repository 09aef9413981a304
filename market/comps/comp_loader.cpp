#include "market/comps/comp_loader.h"

#include <algorithm>

#include "kit/screen/text_utils.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/record_manager.h"

namespace zeb::comps {

namespace {

bool InUse(Status s) { return s == kRecordInUse || s == kFileInUse; }

}  // namespace

void CompLoader::Waiting() {
  if (!told_ && waiting_) waiting_();
  told_ = true;
}

Status CompLoader::Begin() {
  if (batch_) return kOk;
  RecordFile* file = OpenFileOf(comp_.block());
  if (!file) return kFileNotOpen;
  // Another station's batch (an import beside this one) holds the file:
  // wait for it to end.
  Status s;
  while (InUse(s = file->BeginBatch())) Waiting();
  batch_ = s == kOk;
  return s;
}

Status CompLoader::Insert(const CompRecord& record) {
  for (;;) {
    if (Status s = Begin(); s != kOk) return s;
    const Status s = comp_.file.Insert(record.Stored(), 0, std::string_view("\x05\x12\x50\x51\x54\x55", 6));
    if (InUse(s) && pending_ == 0) {
      // A row of another station's batch is in the way (the database
      // server answers so): this batch, which holds nothing yet, ends and
      // the insert waits for the other one.
      Finish();
      Waiting();
      continue;
    }
    if (s == kOk) {
      ++pending_;
      told_ = false;
    }
    if (pending_ >= kBatchSize) {
      if (Status f = Finish(); f != kOk) return f;
    }
    return s;
  }
}

Status CompLoader::InsertNew(CompRecord& record) {
  if (next_id_ < 0) next_id_ = NextCompNumber(comp_);
  for (;;) {
    if (!CompIdFits(next_id_)) return kDuplicateKey;
    record.SetText(kId, CompIdText(next_id_));
    PrepareForSave(record);
    const Status s = Insert(record);
    if (s != kDuplicateKey) {
      if (s == kOk) next_id_ += 1;
      return s;
    }
    // Another station took the number meanwhile (a comp saved beside the
    // import): the next one after the file's greatest.
    next_id_ = std::max(next_id_ + 1, NextCompNumber(comp_));
  }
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
