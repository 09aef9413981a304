// The market report record of ADDM.DAT (record type 2): what ZEBMKT2 keeps
// of one report beside the parent's copy. A 4772-byte buffer:
//
//     0 the store header (store_record.h): file number, type 2, save date
//    16 comparable-database IDs of grid columns 1-3, 12 bytes each
//    52 extra adjustments of grid columns 1-3, 9 bytes each
//    79 layout byte: 0; not 0 marks the previous layout, in which all from
//       offset 80 on stood one byte lower (converted when read)
//    80 grid page 1, columns 1-3 (994 bytes, as in the report image)
//  1074 grid page 2, columns 1-3 (897 bytes)
//  1971 texts: market notes, FDh FEh, additional comments, FDh FEh, NUL;
//       zero to the end of the buffer
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "market/report/store_record.h"

namespace zeb {

// The module's two texts, each at most kMarketTextRoom characters.
constexpr size_t kMarketTextRoom = 1397;
struct MarketTexts {
  std::string notes;       // comments on the market data
  std::string additional;  // additional comments
  friend bool operator==(const MarketTexts&, const MarketTexts&) = default;
};

class MarketRecord {
 public:
  static constexpr size_t kBufferSize = 4772;
  static constexpr size_t kCompIds = 16, kCompIdsSize = 36;
  static constexpr size_t kExtraAdjustments = 52, kExtraAdjustmentsSize = 27;
  static constexpr size_t kLayout = 79;
  static constexpr size_t kPage1 = 80, kPage1Size = 994;
  static constexpr size_t kPage2 = 1074, kPage2Size = 897;
  static constexpr size_t kTexts = 1971;
  static constexpr uint8_t kTextEnd1 = 0xFD, kTextEnd2 = 0xFE;

  MarketRecord() { bytes_.fill(0); }

  StoreHeader Header() { return StoreHeader(bytes_); }
  std::span<uint8_t, kBufferSize> Bytes() { return bytes_; }
  std::span<const uint8_t, kBufferSize> Bytes() const { return bytes_; }
  void Clear() { bytes_.fill(0); }

  // The texts area split at each FEh: the first piece is the market notes,
  // the second the additional comments, each without the FDh that ends it
  // and cut to kMarketTextRoom; a missing piece is empty. A text that
  // itself held FEh is split there.
  MarketTexts Texts() const;
  // Writes "notes FDh FEh additional FDh FEh NUL" (each text up to its
  // NUL and cut to kMarketTextRoom) and zeroes the rest of the buffer.
  void SetTexts(const MarketTexts& texts);
  // The bytes a save writes: up to and including the texts' NUL.
  size_t WrittenLength() const;

  // Whether the record is worth keeping: a text, or the first address line
  // of a grid column, is not blank.
  bool HasContent() const;

  // A record of the previous layout (layout byte not 0), `length` bytes
  // long as read, is moved into the current one: offsets 79 to length - 2
  // go one place up and the layout byte becomes 0.
  void ConvertPreviousLayout(size_t length);

 private:
  std::string_view TextsArea() const;
  std::array<uint8_t, kBufferSize> bytes_;
};

// The parts of the record that two stations change independently, each
// merged as a whole when a save meets another station's: comparables 4,
// 5 and 6 (each its comparable-database ID, extra adjustment and both
// pages' columns), the market notes and the additional comments.
enum MarketPart { kComp4Part, kComp5Part, kComp6Part, kNotesPart, kAdditionalPart, kMarketParts };
StoreParts MarketPartsOf(const MarketRecord& record);
// Puts `parts` (as MarketPartsOf gives them) into `record`.
void SetMarketParts(MarketRecord& record, const StoreParts& parts);

// Reads the report's record into `record`: cleared, read by the key of
// `file_number` (FileNumberKey form) and type 2, converted from the
// previous layout; the header then holds the key whether or not a record
// was found. Returns 0 when found, 4 when not; another status has been
// shown on row 24 (the record is then empty but for its key).
Status ReadMarketRecord(BtrieveFile& file, std::string_view file_number, MarketRecord& record);

// Decides, where both stations changed `part`, whether this station's
// (`mine`) is kept over the stored one (`stored`).
using KeepMinePart =
    std::function<bool(MarketPart part, const MarketRecord& mine, const MarketRecord& stored)>;

// Stores `mine` under the key of `file_number` and type 2, dated today,
// merged with the record as stored now (MergeStoreParts, with `loaded`
// the record as this station read it): parts this station did not change
// come from the stored record, `keep_mine` decides where both changed a
// part. The merged record updates the stored one (deletes it when it has
// no content, HasContent) or, when none is stored, is inserted, even an
// empty one; another station's write in between repeats the whole pass
// (WriteMergedStoreRecord). Afterwards `mine` holds the merged record.
// Result 0/1/2 (nothing, updated or deleted, inserted) with the status.
StoreWriteResult WriteMarketRecord(BtrieveFile& file, std::string_view file_number,
                                   const MarketRecord& loaded, MarketRecord& mine,
                                   const KeepMinePart& keep_mine,
                                   const std::function<void()>& after_read = {});

}  // namespace zeb
