// The printer setup record and the program's current one.
#include "kit/services/printer_setup.h"

#include <algorithm>
#include <string>

#include "kit/screen/text_utils.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {

// The view points into the record itself, so a later change of that field shows through it; copy
// the text to keep it.
std::string_view PrinterSetup::TextAt(size_t offset, size_t length) const {
  const auto* start = reinterpret_cast<const char*>(&bytes_[offset]);
  return UpToNul({start, length});
}

void PrinterSetup::SetTextAt(size_t offset, size_t length, std::string_view text) {
  // The byte after the room stays 0 and ends a text that fills it.
  std::span<uint8_t> room = Room(offset, length);
  // Clears the room first, or a shorter text would keep the old tail: "PRN" over "C:\OUT.PRN"
  // would read "PRNOUT.PRN". So `text` must not be a view of the same field.
  std::fill(room.begin(), room.end(), uint8_t(0));
  std::copy_n(text.begin(), std::min(text.size(), length), room.begin());
}

std::string_view PrinterSetup::Identifier() const {
  return TextAt(kIdentifier, kIdentifierLength);
}
// Pads with blanks to the full length and cuts what is longer, so a comparison with Identifier()
// has to allow for the trailing blanks.
void PrinterSetup::SetIdentifier(std::string_view identifier) {
  std::string padded(identifier.substr(0, kIdentifierLength));
  padded.resize(kIdentifierLength, ' ');
  SetTextAt(kIdentifier, kIdentifierLength, padded);
}

int16_t PrinterSetup::PageLength() const { return LoadI16(&bytes_[kPageLength]); }
void PrinterSetup::SetPageLength(int16_t lines) { StoreI16(&bytes_[kPageLength], lines); }
int16_t PrinterSetup::LeftMargin() const { return LoadI16(&bytes_[kLeftMargin]); }
void PrinterSetup::SetLeftMargin(int16_t columns) { StoreI16(&bytes_[kLeftMargin], columns); }
int16_t PrinterSetup::Delay() const { return LoadI16(&bytes_[kDelay]); }
void PrinterSetup::SetDelay(int16_t seconds) { StoreI16(&bytes_[kDelay], seconds); }

std::string_view PrinterSetup::PrinterName() const { return TextAt(kName, kNameLength); }
void PrinterSetup::SetPrinterName(std::string_view name) { SetTextAt(kName, kNameLength, name); }
std::string_view PrinterSetup::InitCodes() const { return TextAt(kInit, kInitLength); }
void PrinterSetup::SetInitCodes(std::string_view codes) { SetTextAt(kInit, kInitLength, codes); }
std::string_view PrinterSetup::ResetCodes() const { return TextAt(kReset, kResetLength); }
void PrinterSetup::SetResetCodes(std::string_view codes) { SetTextAt(kReset, kResetLength, codes); }
std::string_view PrinterSetup::Device() const { return TextAt(kDevice, kDeviceLength); }
void PrinterSetup::SetDevice(std::string_view device) { SetTextAt(kDevice, kDeviceLength, device); }

// A single character without an ending zero, stored as given; nothing here limits it to Y or N.
char PrinterSetup::TractorFeed() const { return char(bytes_[kTractorFeed]); }
void PrinterSetup::SetTractorFeed(char yes_or_no) { bytes_[kTractorFeed] = uint8_t(yes_or_no); }

// Sets just these four fields. With PRN as the device, InitializePrinter reopens nothing.
PrinterSetup DefaultPrinterSetup(std::string_view identifier) {
  PrinterSetup setup;
  setup.SetIdentifier(identifier);
  setup.SetPageLength(66);
  setup.SetDevice("PRN");
  setup.SetTractorFeed('Y');
  return setup;
}

// Made at the first call and shared from then on. InitializePrinter and ResetPrinter each read it
// when called, so a change between them alters the codes that end the running job.
PrinterSetup& printer_setup() {
  static PrinterSetup current = DefaultPrinterSetup("");
  return current;
}

}  // namespace zeb
