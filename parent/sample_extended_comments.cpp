// Extended comments an appraiser would write for the sample report.
#include "parent/sample_extended_comments.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "market/report/market_file.h"
#include "market/report/store_record.h"
#include "platform/recordmgr/record_file.h"

namespace zeb {

// Fills entries 1, 2, 6 and 9 and leaves the others as they are by default. The writer below and
// its test both take the texts from here.
ExtendedCommentTexts SampleExtendedComments() {
  ExtendedCommentTexts texts;
  texts[1] =
      "Maple Ridge is a stable subdivision of single-family homes built between 1978 and 1992, "
      "with good access to schools, shopping and the interstate. Marketing times are typically "
      "under 90 days.~Properties are well maintained and no adverse conditions were observed.";
  texts[2] =
      "The site is level, at street grade, with average landscaping and public utilities. It is "
      "not in a flood hazard area.";
  texts[6] =
      "The cost approach uses local builders' costs; depreciation is estimated by the age-life "
      "method.";
  texts[9] =
      "The sales comparison approach is given most weight, as it best reflects the actions of "
      "buyers and sellers in this market.~The cost approach supports the value indicated.";
  return texts;
}

namespace {

Status Insert(const std::string& host_path, bool keep_existing, std::span<const uint8_t> record) {
  Status s = RecordFile::Create(host_path, MarketFileSpec(), keep_existing);
  // With keep_existing, a store already there answers kFileExists, and the insert goes ahead into
  // it.
  if (s != kOk && s != kFileExists) return s;
  std::unique_ptr<RecordFile> file;
  if (s = RecordFile::Open(host_path, false, file); s != kOk) return s;
  std::array<uint8_t, kStoreKeySize> key_buffer{};
  return file->Insert(record, 0, key_buffer);
}

}  // namespace

// Builds the whole record first, then tries to add it to the store as it stands, and replaces the
// store only when the key is already in it.
Status WriteSampleExtendedComments(const std::string& host_path, std::string_view file_number) {
  const StoreKey key = MakeStoreKey(file_number, kExtendedCommentsRecordType);
  std::vector<uint8_t> record =
      ExtendedCommentsRecord(key, JoinExtendedComments(SampleExtendedComments()));
  // The date is fixed, so the same file number gives the same record on each run.
  StoreHeader(record).SetSaveDate({5, 3, 1998});
  const Status s = Insert(host_path, true, record);
  // The record of an earlier sample run: the store starts again.
  return s == kDuplicateKey ? Insert(host_path, false, record) : s;
}

}  // namespace zeb
