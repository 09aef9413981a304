// The market report record: its texts, its content test, the conversion of
// the previous layout, and its reading and writing through the store layer.
#include "market/report/market_record.h"

#include <algorithm>
#include <cstring>
#include <array>

#include "kit/screen/text_utils.h"
#include "market/report/grid_fields.h"

namespace zeb {
namespace {

std::string CutText(std::string_view text) {
  return std::string(UpToNul(text).substr(0, kMarketTextRoom));
}

// A piece of the texts area without the FDh that ends it. A piece lacking
// it (a damaged record) keeps all its characters.
std::string PieceText(std::string_view piece) {
  // The byte is compared as uint8_t because 0xFD in a signed char is negative and would never
  // equal the constant. Only one end byte is taken off, so a text that itself ends in FDh keeps
  // its own.
  if (!piece.empty() && uint8_t(piece.back()) == MarketRecord::kTextEnd1) piece.remove_suffix(1);
  return CutText(piece);
}

// The byte ranges of comparable column k in the record; page 1's area
// ends one byte past its three columns, which goes with the last one.
struct Range {
  size_t offset, size;
};
// For k = 2 the ranges are bytes 40-51, 70-78, 742-1073 and 1672-1970. Columns 0 and 1 give 651
// bytes each, column 2 gives 652. MarketPartsOf and SetMarketParts both walk the ranges in this
// order, so a part can be put back where it came from.
std::array<Range, 4> ColumnRanges(int k) {
  const size_t page1 = report::kPage1ColumnSize + (k == report::kGridColumns - 1 ? 1 : 0);
  return {{{MarketRecord::kCompIds + 12 * size_t(k), 12},
           {MarketRecord::kExtraAdjustments + 9 * size_t(k), 9},
           {MarketRecord::kPage1 + report::kPage1ColumnSize * size_t(k), page1},
           {MarketRecord::kPage2 + report::kPage2ColumnSize * size_t(k), report::kPage2ColumnSize}}};
}
// Ties the ranges to the record: 3 * 331 + 1 = 994 and 3 * 299 = 897, so the columns cover both
// page areas without a gap.
static_assert(report::kGridColumns * report::kPage1ColumnSize + 1 == MarketRecord::kPage1Size);
static_assert(report::kGridColumns * report::kPage2ColumnSize == MarketRecord::kPage2Size);

}  // namespace

StoreParts MarketPartsOf(const MarketRecord& record) {
  StoreParts parts(kMarketParts);
  const auto bytes = record.Bytes();
  for (int k = 0; k < report::kGridColumns; ++k)
    for (const Range& r : ColumnRanges(k))
      parts[size_t(k)].append(reinterpret_cast<const char*>(&bytes[r.offset]), r.size);
  const MarketTexts texts = record.Texts();
  parts[kNotesPart] = texts.notes;
  parts[kAdditionalPart] = texts.additional;
  return parts;
}

void SetMarketParts(MarketRecord& record, const StoreParts& parts) {
  const auto bytes = record.Bytes();
  for (int k = 0; k < report::kGridColumns; ++k) {
    size_t at = 0;
    for (const Range& r : ColumnRanges(k)) {
      // Takes r.size bytes without checking the part's length, so the three column parts must be
      // as long as MarketPartsOf makes them. The header and the layout byte are not touched.
      std::copy_n(parts[size_t(k)].begin() + ptrdiff_t(at), r.size, bytes.begin() + ptrdiff_t(r.offset));
      at += r.size;
    }
  }
  record.SetTexts({parts[kNotesPart], parts[kAdditionalPart]});
}

std::string_view MarketRecord::TextsArea() const {
  const auto* begin = reinterpret_cast<const char*>(&bytes_[kTexts]);
  return UpToNul(std::string_view(begin, kBufferSize - kTexts));
}

MarketTexts MarketRecord::Texts() const {
  std::string_view area = TextsArea();
  MarketTexts texts;
  // For "abc" FDh FEh "de" FDh FEh the first FEh is at 4, the first piece is "abc" with its FDh,
  // and the rest yields "de". With no FEh at all the whole area counts as the notes.
  const size_t first_end = area.find(char(kTextEnd2));
  texts.notes = PieceText(area.substr(0, first_end));
  if (first_end == std::string_view::npos) return texts;
  area.remove_prefix(first_end + 1);
  texts.additional = PieceText(area.substr(0, area.find(char(kTextEnd2))));
  return texts;
}

void MarketRecord::SetTexts(const MarketTexts& texts) {
  std::string area = CutText(texts.notes);
  area += {char(kTextEnd1), char(kTextEnd2)};
  area += CutText(texts.additional);
  area += {char(kTextEnd1), char(kTextEnd2)};
  std::fill(bytes_.begin() + kTexts, bytes_.end(), 0);
  std::copy(area.begin(), area.end(), bytes_.begin() + kTexts);  // 2 * 1397 + 5 fit in 2801
}

// Two empty texts written by SetTexts take 4 bytes, so the length is 1971 + 4 + 1 = 1976. The last
// 1 counts the NUL, which must lie inside the area, as SetTexts leaves it.
size_t MarketRecord::WrittenLength() const { return kTexts + TextsArea().size() + 1; }

bool MarketRecord::HasContent() const {
  const MarketTexts texts = Texts();
  if (!Trim(texts.notes).empty() || !Trim(texts.additional).empty()) return true;
  for (int k = 0; k < report::kGridColumns; ++k) {
    const ReportField address = report::Page1Column(k).address1;
    // Field offsets count within the report image, where the columns start at 5680; in the record
    // they start at 80, so image offset 6011 becomes 411.
    const size_t at = kPage1 + address.offset - report::kPage1ColumnsOffset;
    const auto* text = reinterpret_cast<const char*>(&bytes_[at]);
    if (!Trim(UpToNul(std::string_view(text, address.size))).empty()) return true;
  }
  return false;
}

void MarketRecord::ConvertPreviousLayout(size_t length) {
  if (bytes_[kLayout] == 0) return;
  length = std::min(length, kBufferSize);
  // With length 1975 the 1895 bytes at 79-1973 move to 80-1974, over the last byte read. The
  // ranges overlap, hence memmove; below 81 bytes there is nothing to move.
  if (length >= kLayout + 2)
    std::memmove(&bytes_[kLayout + 1], &bytes_[kLayout], length - 1 - kLayout);
  bytes_[kLayout] = 0;
}

Status ReadMarketRecord(BtrieveFile& file, std::string_view file_number, MarketRecord& record) {
  const StoreKey key = MakeStoreKey(file_number, kMarketRecordType);
  uint16_t length = 0;
  const Status status = ReadStoreRecord(file, key, record.Bytes(), length);
  record.Header().SetKey(key);
  if (status == kOk) record.ConvertPreviousLayout(length);
  return status;
}

StoreWriteResult WriteMarketRecord(BtrieveFile& file, std::string_view file_number,
                                   const MarketRecord& loaded, MarketRecord& mine,
                                   const KeepMinePart& keep_mine,
                                   const std::function<void()>& after_read) {
  const StoreKey key = MakeStoreKey(file_number, kMarketRecordType);
  const StoreParts loaded_parts = MarketPartsOf(loaded), mine_parts = MarketPartsOf(mine);
  MarketRecord merged;
  const auto merge = [&](std::span<const uint8_t> stored_bytes) {
    MarketRecord stored;
    std::copy_n(stored_bytes.begin(), std::min(stored_bytes.size(), MarketRecord::kBufferSize),
                stored.Bytes().begin());
    // Must come before MarketPartsOf(stored): in the previous layout the page columns and texts
    // would be read one byte off and look changed.
    stored.ConvertPreviousLayout(stored_bytes.size());
    // Each pass starts again from `mine`, so nothing of an earlier pass survives when the write
    // has to be repeated.
    merged = mine;
    SetMarketParts(merged, MergeStoreParts(loaded_parts, mine_parts, MarketPartsOf(stored),
                                           [&](size_t part) {
                                             return keep_mine(MarketPart(part), mine, stored);
                                           }));
    merged.Header().SetKey(key);
    DateRecord today;
    DateTextToLong(TodayDate(), today);
    merged.Header().SetSaveDate(today);
    merged.Bytes()[MarketRecord::kLayout] = 0;
    // Key, date and layout byte must be set by now, since this range is what gets copied into the
    // result.
    const auto bytes = merged.Bytes().first(merged.WrittenLength());
    return MergedRecord{{bytes.begin(), bytes.end()},
                        merged.HasContent() ? WhenStored::kUpdate : WhenStored::kDelete};
  };
  const StoreWriteResult result =
      WriteMergedStoreRecord(file, key, MarketRecord::kBufferSize, merge, after_read);
  // After a failure `mine` still holds this station's own changes, unmerged, so a caller can try
  // again with them.
  if (result.status == kOk) mine = merged;
  return result;
}

}  // namespace zeb
