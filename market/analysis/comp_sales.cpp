/*
 * Turns stored comp records into Sales for the analysis, from a whole file or from a list of
 * positions. Both readers take the same path: read into one reused buffer, put it in order with
 * QuietlyNormalize, convert it with SaleFromComp and append. Only the file reader filters. Neither
 * empties `sales` first, and a read stopped by an error leaves there what was gathered before it.
 */
#include "market/analysis/comp_sales.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "market/analysis/report_sales.h"
#include "platform/recordmgr/record_file.h"

namespace zeb::analysis {
namespace {

using comps::CompRecord;

// An empty `part` is found in any text but an empty one, where begin and end are the same; Accepts
// therefore tests for an empty filter first.
bool ContainsNoCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

bool HeldElsewhere(Status s) { return s >= kConflict && s <= kFileInUse; }

}  // namespace

bool SaleFilter::Accepts(const Sale& sale) const {
  if (!neighborhood.empty() && !ContainsNoCase(sale.neighborhood, neighborhood)) return false;
  if (price_min > 0 && sale.price < price_min) return false;
  if (price_max > 0 && sale.price > price_max) return false;
  // An unknown closing day fails as soon as either bound is set; with closed_to alone, a day of 0
  // would otherwise pass as early enough.
  if ((closed_from > 0 || closed_to > 0) && sale.closed_day <= 0) return false;
  if (closed_from > 0 && sale.closed_day < closed_from) return false;
  if (closed_to > 0 && sale.closed_day > closed_to) return false;
  return true;
}

void QuietlyNormalize(CompRecord& record, size_t length) {
  auto bytes = record.Bytes();
  // Goes first, so that the date and number checks below see zeros and not bytes left past the end
  // of the record.
  if (length < bytes.size()) std::fill(bytes.begin() + long(length), bytes.end(), uint8_t(0));
  for (size_t offset :
       {comps::kContractDate, comps::kClosedDate, comps::kModifiedDate, comps::kSystemDate})
    if (!comps::ValidCompDate(record.Date(offset))) record.SetDate(offset, DateRecord{});
  comps::ClampCompNumbers(record);
  for (const comps::CompText& t : comps::kCompTexts) record.EndText(t);
}

Status ReadFileSales(const std::string& host_path, const SaleFilter& filter, int effective_year,
                     std::vector<Sale>& sales, std::string* refusal) {
  std::unique_ptr<RecordFile> file;
  if (Status s = RecordFile::Open(host_path, true, file, refusal); s != kOk) return s;
  CompRecord record;
  uint16_t length = comps::kCompSize;
  Status s = file->Step(StepQuery::kFirst, record.Bytes(), length);
  for (; s == kOk || s == kDataBufferTooShort;
       s = file->Step(StepQuery::kNext, record.Bytes(), length)) {
    QuietlyNormalize(record, length);
    Sale sale = SaleFromComp(record, effective_year);
    if (filter.Accepts(sale)) sales.push_back(std::move(sale));
    record.Clear();
    // The last step may have changed `length`, so the full room is set again before the next one.
    length = comps::kCompSize;
  }
  return s == kEndOfFile ? kOk : s;
}

Status ReadListedSales(comps::CompFile& comp, const comps::CompList& list, int effective_year,
                       std::vector<Sale>& sales) {
  CompRecord record;
  for (uint32_t position : list.Positions()) {
    record.Clear();
    uint16_t length = comps::kCompSize;
    // Accepted quietly: 22, a position gone (8, 43) and another station's hold (80-85).
    const Status s =
        comp.file.GetDirect(position, 0, record.Bytes(), length,
                            std::string_view("\x16\x08\x2B\x50\x51\x52\x53\x54\x55", 9));
    // Must stand before the next test, which would skip a held record as if it were gone.
    if (HeldElsewhere(s)) return s;
    if (s != kOk && s != kDataBufferTooShort) continue;  // gone since the search
    QuietlyNormalize(record, length);
    sales.push_back(SaleFromComp(record, effective_year));
  }
  return kOk;
}

}  // namespace zeb::analysis
