// Fuzzes the report image and phrase table as a module meets them: any
// file bytes, mapped as the report (at an offset the first byte gives) and
// as the phrase table. No read leaves its field or record, and a phrase
// stored reads back as stored, cut to its room.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "market/report/file_number_key.h"
#include "market/report/grid_fields.h"
#include "market/report/phrase_table.h"
#include "market/report/report_fields.h"
#include "market/report/shared_file.h"

namespace {

// Makes one directory on the first call and gives the same file name to each input after that. The
// pattern is a writable array because mkdtemp replaces its X's in place.
const std::string& ScratchFile() {
  static const std::string path = [] {
    char pattern[] = "/tmp/zebreport-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    return std::string(pattern) + "/REPORT.RPT";
  }();
  return path;
}

// Truncates first, so a short input keeps no tail of a longer one before it.
void WriteScratch(const uint8_t* data, size_t size) {
  std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out.flush()) std::abort();
}

// Aborts when `text` is not wholly inside bytes [begin, end) of the image. An empty text passes
// wherever it points, as it reads nothing.
void Within(const zeb::ConstReportView& report, std::string_view text, size_t begin, size_t end) {
  const auto* start = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* base = report.Bytes().data();
  if (text.empty()) return;
  if (start < base + begin || start + text.size() > base + end) std::abort();
}

void ReadReport(const zeb::ConstReportView& report) {
  const zeb::ReportField fields[] = {
      zeb::report::kFileNumber, zeb::report::kCaseNumberText, zeb::report::kSubjectAddress,
      zeb::report::kCostApproachComments, zeb::report::kCostApproachValue,
      zeb::report::Page1Column(2).adjusted_price, zeb::report::Page2Column(2).living_area};
  for (const zeb::ReportField& f : fields)
    Within(report, report.Text(f), f.offset, size_t(f.offset) + f.size);
  // A text from an arbitrary offset may meet no NUL, and must then stop at the end of the image.
  for (size_t offset = 0; offset <= zeb::kReportSize; offset += 37)
    Within(report, report.TextAt(offset), offset, zeb::kReportSize);
  if (zeb::FileNumberKey(report).size() < size_t(zeb::kFileNumberKeyWidth)) std::abort();
}

void UsePhrases(std::span<uint8_t> bytes) {
  const zeb::PhraseTable table(bytes);
  const std::string long_text(40, 'P');
  // Goes one step beyond both ends: -1 and 0 lie below the first number, and 200 is the first
  // comment-library one.
  for (int k = -1; k <= zeb::kFirstCommentPhrase; ++k) {
    for (int width : {zeb::kNarrowFieldWidth, zeb::kNarrowFieldWidth + 1}) {
      // With width 14, number 91 would lie at 170 x 91 - 15610 = -140 and is refused, 92 lies at
      // 30, and 199 ends exactly at 18390.
      std::optional<zeb::PhraseRecord> record = table.Record(k, width);
      if (!record) continue;
      const std::span<uint8_t> own = record->Bytes();
      if (own.data() < bytes.data() || own.data() + own.size() > bytes.data() + bytes.size())
        std::abort();
      // A phrase without its NUL reads to the end of its slot, not beyond.
      for (int j = -1; j <= zeb::kPhrasesPerRecord; ++j) {
        if (record->Phrase(j).size() > record->PhraseWidth() + 1) std::abort();
      }
      // Gives 0 to 7, so 6 and 7 also try a store that SetPhrase must ignore.
      const int j = k & 7;
      record->SetPhrase(j, long_text);
      const std::string_view back = record->Phrase(j);
      // The 40 characters exceed both rooms, so 13 or 27 of them must come back. Slots 6 and 7
      // have nothing to compare.
      if (j < zeb::kPhrasesPerRecord && back != std::string_view(long_text).substr(0, record->PhraseWidth()))
        std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteScratch(data, size);
  // The first byte serves twice, as the mapping offset (0 to 255) and as part of the file.
  const uint64_t offset = size == 0 ? 0 : data[0];
  zeb::SharedFile report_file;
  // A refused mapping is an accepted outcome, but one that succeeded must yield a report view.
  if (zeb::MapReportImage(ScratchFile(), offset, zeb::MapAccess::kReadOnly, report_file) ==
      zeb::MapStatus::kOk) {
    const std::optional<zeb::ConstReportView> report = zeb::ReportOf(report_file);
    if (!report) std::abort();
    ReadReport(*report);
  }
  // A copy, because SetPhrase writes into the table and the fuzzer's input must not be changed.
  std::vector<uint8_t> phrases(data, data + size);
  if (phrases.size() >= zeb::kPhraseTableSize)
    UsePhrases(std::span<uint8_t>(phrases).first(zeb::kPhraseTableSize));
  return 0;
}
