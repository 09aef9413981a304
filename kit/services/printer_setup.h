// The printer setup of one printed report, as ZEBPSU.DAT stores it, and
// the current one that RetrievePrinterSetup loads and the printing code,
// InitializePrinter and ResetPrinter read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zeb {

// The 206-byte record (texts NUL-terminated in their rooms):
//   0 identifier[10]: left-justified, blank-filled to 9 characters, NUL
//   10 i16 page length in lines, 12 i16 left margin in columns
//   14 printer name[12], 26 initialization codes[82], 108 reset codes[80]
//   188 i16 delay after each page, 190 output device or file[14]
//   204 tractor feed 'Y' or 'N', 205 NUL
class PrinterSetup {
 public:
  static constexpr size_t kSize = 206;
  // Characters each text holds, and so the width of its field.
  static constexpr size_t kIdentifierLength = 9, kNameLength = 11, kInitLength = 80,
                          kResetLength = 78, kDeviceLength = 12;

  PrinterSetup() = default;  // all zero

  std::string_view Identifier() const;  // with its blanks
  void SetIdentifier(std::string_view identifier);  // cut to 9, blank-filled
  int16_t PageLength() const;
  void SetPageLength(int16_t lines);
  int16_t LeftMargin() const;
  void SetLeftMargin(int16_t columns);
  int16_t Delay() const;
  void SetDelay(int16_t seconds);
  std::string_view PrinterName() const;
  void SetPrinterName(std::string_view name);
  std::string_view InitCodes() const;
  void SetInitCodes(std::string_view codes);
  std::string_view ResetCodes() const;
  void SetResetCodes(std::string_view codes);
  std::string_view Device() const;
  void SetDevice(std::string_view device);
  char TractorFeed() const;
  void SetTractorFeed(char yes_or_no);

  // The rooms of the texts an edit screen changes in place, without their
  // NUL, so an edit never removes the end of a text.
  std::span<uint8_t> PrinterNameRoom() { return Room(kName, kNameLength); }
  std::span<uint8_t> InitCodesRoom() { return Room(kInit, kInitLength); }
  std::span<uint8_t> ResetCodesRoom() { return Room(kReset, kResetLength); }
  std::span<uint8_t> DeviceRoom() { return Room(kDevice, kDeviceLength); }
  std::span<uint8_t> TractorFeedRoom() { return Room(kTractorFeed, 1); }

  // The record as the record manager reads and writes it.
  std::span<uint8_t, kSize> Bytes() { return bytes_; }
  std::span<const uint8_t, kSize> Bytes() const { return bytes_; }

 private:
  static constexpr size_t kIdentifier = 0, kPageLength = 10, kLeftMargin = 12, kName = 14,
                          kInit = 26, kReset = 108, kDelay = 188, kDevice = 190,
                          kTractorFeed = 204;

  std::span<uint8_t> Room(size_t offset, size_t length) { return {&bytes_[offset], length}; }
  std::string_view TextAt(size_t offset, size_t length) const;
  void SetTextAt(size_t offset, size_t length, std::string_view text);

  std::array<uint8_t, kSize> bytes_{};
};

// The setup of a report that has none stored: page length 66, left margin
// 0, no name or codes, delay 0, device "PRN", tractor feed "Y".
PrinterSetup DefaultPrinterSetup(std::string_view identifier);

// The program's current setup, shared by the printing code.
PrinterSetup& printer_setup();

}  // namespace zeb
