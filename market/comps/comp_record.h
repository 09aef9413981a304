// The comparable sale record of the comp file: 622 bytes, little-endian,
// fields at fixed offsets. The first 462 bytes are the fixed part that the
// file's keys cover; a stored record holds the fixed part and the variable
// part up to its last non-zero byte. Texts are NUL-terminated in their
// rooms (width characters and the NUL); dates are date records (day, month,
// 16-bit year; all zero is no date).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "kit/screen/dates.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb::comps {

constexpr size_t kCompSize = 622, kCompFixedPart = 462, kCompFileSpecSize = 410;

// A text field: where it starts and how many characters it holds.
struct CompText {
  uint16_t offset;
  uint16_t width;
};

// Numbers and dates.
constexpr size_t kLivingArea = 0, kTotalRooms = 2, kBedrooms = 4, kYearBuilt = 8,
                 kSalesPrice = 10, kStreetNumber = 14, kSiteAcres = 18, kAssessment = 22,
                 kContractDate = 26, kClosedDate = 30, kModifiedDate = 34, kSystemDate = 38,
                 kUserNumber = 42;

constexpr CompText kId{52, 11}, kMapReference{64, 22}, kNeighborhood{87, 20},
    kStreetName{108, 23}, kDirection{132, 1}, kStatus{134, 1}, kLotNumber{136, 9},
    kNew{146, 1}, kRemodeled{148, 1}, kPrivate{150, 1}, kFileNumber{152, 9},
    kDataSource{162, 20}, kBaths{183, 4}, kFinancing1{188, 11}, kFinancing2{201, 11},
    kSiteView{214, 11}, kDesign{227, 11}, kAge{240, 11}, kCondition{253, 11},
    kBasement1{266, 11}, kBasement2{279, 11}, kHeatingCooling{292, 11}, kGarage{305, 11},
    kPorches1{318, 11}, kPorches2{331, 11}, kEnergy1{344, 11}, kEnergy2{357, 11},
    kFireplace{370, 11}, kOther1{383, 11}, kOther2{396, 11}, kPropertyType{409, 5},
    kExtra1{415, 27}, kExtra2{443, 27}, kExtra3{471, 27}, kExtra4{499, 27}, kExtra5{527, 27},
    kLocation{555, 11}, kQuality{568, 11}, kUtility{581, 11}, kCommon1{594, 11},
    kCommon2{607, 11}, kLeasehold{620, 1};

constexpr std::array<CompText, 5> kExtraLines{kExtra1, kExtra2, kExtra3, kExtra4, kExtra5};

// Every text field, in record order.
constexpr std::array<CompText, 42> kCompTexts{
    kId, kMapReference, kNeighborhood, kStreetName, kDirection, kStatus, kLotNumber, kNew,
    kRemodeled, kPrivate, kFileNumber, kDataSource, kBaths, kFinancing1, kFinancing2,
    kSiteView, kDesign, kAge, kCondition, kBasement1, kBasement2, kHeatingCooling, kGarage,
    kPorches1, kPorches2, kEnergy1, kEnergy2, kFireplace, kOther1, kOther2, kPropertyType,
    kExtra1, kExtra2, kExtra3, kExtra4, kExtra5, kLocation, kQuality, kUtility, kCommon1,
    kCommon2, kLeasehold};

class CompRecord {
 public:
  CompRecord() { Clear(); }
  void Clear() { bytes_.fill(0); }

  int16_t LivingArea() const { return I16(kLivingArea); }
  void SetLivingArea(int16_t v) { SetI16(kLivingArea, v); }
  int16_t TotalRooms() const { return I16(kTotalRooms); }
  void SetTotalRooms(int16_t v) { SetI16(kTotalRooms, v); }
  int16_t Bedrooms() const { return I16(kBedrooms); }
  void SetBedrooms(int16_t v) { SetI16(kBedrooms, v); }
  int16_t YearBuilt() const { return I16(kYearBuilt); }
  void SetYearBuilt(int16_t v) { SetI16(kYearBuilt, v); }
  int32_t SalesPrice() const { return I32(kSalesPrice); }
  void SetSalesPrice(int32_t v) { SetI32(kSalesPrice, v); }
  int32_t StreetNumber() const { return I32(kStreetNumber); }
  void SetStreetNumber(int32_t v) { SetI32(kStreetNumber, v); }
  float SiteAcres() const { return F32(kSiteAcres); }
  void SetSiteAcres(float v) { SetF32(kSiteAcres, v); }
  float Assessment() const { return F32(kAssessment); }
  void SetAssessment(float v) { SetF32(kAssessment, v); }
  int32_t UserNumber() const { return I32(kUserNumber); }
  void SetUserNumber(int32_t v) { SetI32(kUserNumber, v); }

  // The dates at kContractDate, kClosedDate, kModifiedDate, kSystemDate.
  DateRecord Date(size_t offset) const {
    return DateRecord{bytes_[offset], bytes_[offset + 1], LoadU16(&bytes_[offset + 2])};
  }
  void SetDate(size_t offset, const DateRecord& date);

  // The text up to its NUL, at most the field's width.
  std::string_view Text(CompText field) const;
  // Stores `text` cut to the width and NUL-fills the rest of the room.
  void SetText(CompText field, std::string_view text);
  // The text without the blanks (and tabs, CR, LF) at its ends.
  std::string_view TrimmedText(CompText field) const;
  // Stores the TrimmedText in place.
  void TrimText(CompText field);
  // Puts the NUL at the width (a damaged record never reads on).
  void EndText(CompText field) { bytes_[field.offset + field.width] = 0; }
  // The field's whole room (width + 1 bytes), for the screen editor.
  std::span<uint8_t> Room(CompText field) { return {&bytes_[field.offset], size_t(field.width) + 1}; }

  // Inline: a scan reads them for every record.
  int16_t I16(size_t offset) const { return LoadI16(&bytes_[offset]); }
  void SetI16(size_t offset, int16_t v);
  int32_t I32(size_t offset) const { return LoadI32(&bytes_[offset]); }
  void SetI32(size_t offset, int32_t v);
  float F32(size_t offset) const { return std::bit_cast<float>(LoadU32(&bytes_[offset])); }
  void SetF32(size_t offset, float v);

  // Price per square foot as the screens show it: price / area, 0 when
  // the area is 0 or less.
  float PricePerFoot() const;

  // The length it is stored with: 1 + the greater of 462 and the offset of
  // the last non-zero byte of the variable part.
  size_t StoredLength() const;
  std::span<const uint8_t> Stored() const { return std::span<const uint8_t>(bytes_).first(StoredLength()); }

  std::span<uint8_t, kCompSize> Bytes() { return bytes_; }
  std::span<const uint8_t, kCompSize> Bytes() const { return bytes_; }

 private:
  std::array<uint8_t, kCompSize> bytes_;
};

// The Create specification of a comp file (410 bytes): record length 462,
// page size 512, variable-length records, keys 0-5 (ID; map reference and
// price; neighborhood; street name and number; modified date; system date)
// and the "UPPERALT" sequence.
std::vector<uint8_t> CompFileSpec();  // kCompFileSpecSize bytes

}  // namespace zeb::comps
