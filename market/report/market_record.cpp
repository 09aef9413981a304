// The market report record: its texts, its content test, the conversion of
// the previous layout, and its reading and writing through the store layer.
#include "market/report/market_record.h"

#include <algorithm>
#include <cstring>

#include "kit/screen/text_utils.h"
#include "market/report/grid_fields.h"

namespace zeb {
namespace {

// Moves a report's market record between its fixed buffer and usable values. The two texts share
// one area, split at end marks when read and rebuilt whole when written. Reading fetches the
// record by key and then converts an old layout, so the other methods see only the current one.
// Writing marks the layout as current, lets the content decide between update and delete, and
// stores just the used bytes.
std::string CutText(std::string_view text) {
  return std::string(UpToNul(text).substr(0, kMarketTextRoom));
}

// A piece of the texts area without the FDh that ends it. A piece lacking
// it (a damaged record) keeps all its characters.
std::string PieceText(std::string_view piece) {
  // The cast matters where char is signed: there the byte FDh is -3 and would not equal 0xFD.
  if (!piece.empty() && uint8_t(piece.back()) == MarketRecord::kTextEnd1) piece.remove_suffix(1);
  return CutText(piece);
}

}  // namespace

std::string_view MarketRecord::TextsArea() const {
  const auto* begin = reinterpret_cast<const char*>(&bytes_[kTexts]);
  return UpToNul(std::string_view(begin, kBufferSize - kTexts));
}

MarketTexts MarketRecord::Texts() const {
  std::string_view area = TextsArea();
  MarketTexts texts;
  const size_t first_end = area.find(char(kTextEnd2));
  texts.notes = PieceText(area.substr(0, first_end));
  // Without an FEh the whole area counts as notes and the additional comments stay empty.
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
  // Clearing first removes the tail of a longer earlier text and supplies the NUL that TextsArea
  // stops at.
  std::fill(bytes_.begin() + kTexts, bytes_.end(), 0);
  std::copy(area.begin(), area.end(), bytes_.begin() + kTexts);  // 2 * 1397 + 5 fit in 2801
}

// Two empty texts still have their four end bytes, so the shortest record SetTexts leads to is
// 1971 + 4 + 1 = 1976 bytes.
size_t MarketRecord::WrittenLength() const { return kTexts + TextsArea().size() + 1; }

bool MarketRecord::HasContent() const {
  const MarketTexts texts = Texts();
  if (!Trim(texts.notes).empty() || !Trim(texts.additional).empty()) return true;
  for (int k = 0; k < report::kGridColumns; ++k) {
    const ReportField address = report::Page1Column(k).address1;
    // Turns an offset in the report image into one in this buffer: column 1 is at 6011 there and
    // at 80 + 6011 - 5680 = 411 here.
    const size_t at = kPage1 + address.offset - report::kPage1ColumnsOffset;
    const auto* text = reinterpret_cast<const char*>(&bytes_[at]);
    if (!Trim(UpToNul(std::string_view(text, address.size))).empty()) return true;
  }
  return false;
}

void MarketRecord::ConvertPreviousLayout(size_t length) {
  if (bytes_[kLayout] == 0) return;
  length = std::min(length, kBufferSize);
  // At least 81 bytes are needed for one byte to move, and a smaller length would wrap the
  // subtraction. With length 1976, offsets 79-1974 go to 80-1975. The ranges overlap, hence
  // memmove.
  if (length >= kLayout + 2)
    std::memmove(&bytes_[kLayout + 1], &bytes_[kLayout], length - 1 - kLayout);
  // Cleared only after the move, since in the old layout this byte is the first of the grid data.
  bytes_[kLayout] = 0;
}

Status ReadMarketRecord(BtrieveFile& file, std::string_view file_number, MarketRecord& record) {
  const StoreKey key = MakeStoreKey(file_number, kMarketRecordType);
  uint16_t length = 0;
  const Status status = ReadStoreRecord(file, key, record.Bytes(), length);
  // Set after the read and for every status, so a record not found can be filled in and saved.
  record.Header().SetKey(key);
  if (status == kOk) record.ConvertPreviousLayout(length);
  return status;
}

StoreWriteResult WriteMarketRecord(BtrieveFile& file, std::string_view file_number,
                                   MarketRecord& record,
                                   const std::function<void()>& after_lookup) {
  record.Header().SetKey(MakeStoreKey(file_number, kMarketRecordType));
  // A value other than 0 would make the next read shift the record by one byte.
  record.Bytes()[MarketRecord::kLayout] = 0;
  const WhenStored when_stored = record.HasContent() ? WhenStored::kUpdate : WhenStored::kDelete;
  // The length is measured from the texts' NUL, so the zeros after it are not stored.
  return WriteStoreRecord(file, record.Bytes().first(record.WrittenLength()), when_stored,
                          WhenMissing::kInsert, after_lookup);
}

}  // namespace zeb
