// The printer setup edit screen: field table, labels, checks, then the loop.
#include "kit/services/printer_setup_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kit/screen/form_loop.h"
#include "kit/screen/memory.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/btrieve.h"
#include "kit/services/printer_codes.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"

namespace zeb {
namespace {

constexpr size_t kKeyBufferSize = 100;

// The rows stand in the order of PrinterSetupField, and SetupEditor lists its values in the same
// order, so all three change together. Up and down form a ring: up from the name leads to the
// delay. Left and right stay in the field. The text widths equal the rooms in the record, 11, 80,
// 78 and 12, and 1 for the tractor feed.
constexpr FieldDescriptor kFields[kSetupFieldCount] = {
    // row col wid  up                 down               left               right              type
    {  2,  17, 11,  kSetupDelay,       kSetupInit,        kSetupName,        kSetupName,        kLeftText},
    {  4,   0, 80,  kSetupName,        kSetupReset,       kSetupInit,        kSetupInit,        kLeftText},
    {  6,   0, 78,  kSetupInit,        kSetupPageLength,  kSetupReset,       kSetupReset,       kLeftText},
    {  7,  17,  3,  kSetupReset,       kSetupDevice,      kSetupPageLength,  kSetupPageLength,  kInteger16},
    {  8,  17, 12,  kSetupPageLength,  kSetupLeftMargin,  kSetupDevice,      kSetupDevice,      kLeftText},
    {  9,  17,  2,  kSetupDevice,      kSetupTractorFeed, kSetupLeftMargin,  kSetupLeftMargin,  kInteger16},
    { 10,  17,  1,  kSetupLeftMargin,  kSetupDelay,       kSetupTractorFeed, kSetupTractorFeed, kLeftText},
    { 11,  17,  2,  kSetupTractorFeed, kSetupName,        kSetupDelay,       kSetupDelay,       kInteger16},
};

struct Label {
  int row;
  std::string_view text;
};
constexpr Label kLabels[] = {
    {2, "Printer Name"}, {3, "Initialize Printer Before Print Job"},
    {5, "Reset Printer After Print Job"}, {7, "Page Length"}, {8, "Device"},
    {9, "Left Margin"}, {10, "Tractor Feed"}, {11, "Delay after Page"},
};

void PutCentred(int row, std::string_view text) {
  // "PRINTER SETUP" has 13 characters: (80 - 13) / 2 starts it at column 33.
  PutText(row, (kScreenCols - int(text.size())) / 2, settings().TitleAttr, text);
}

void PutRule(int row) { PutText(row, 0, settings().TitleAttr, std::string(kScreenCols, '\xC4')); }

// FormatField shows 0 as blanks; the margin and the delay show it as "0".
void ShowZeroAsDigit(int field, int16_t value) {
  if (value != 0) return;
  const FieldDescriptor& f = kFields[field];
  PutText(f.row, f.col, settings().FieldAttr, " 0");
}

// The numbers are edited as integers and put back into the record after.
struct Numbers {
  int16_t page_length, left_margin, delay;
};

// The text fields are views into the record, so edits reach it directly; the three numbers are
// copies in `numbers_` and reach it only when Run ends. The setup must outlive the editor, and a
// copied editor would still edit the numbers of the first.
class SetupEditor {
 public:
  explicit SetupEditor(PrinterSetup& setup)
      : setup_(setup),
        numbers_{setup.PageLength(), setup.LeftMargin(), setup.Delay()},
        values_{setup.PrinterNameRoom(), setup.InitCodesRoom(), setup.ResetCodesRoom(),
                numbers_.page_length,    setup.DeviceRoom(),    numbers_.left_margin,
                setup.TractorFeedRoom(), numbers_.delay} {}

  // Until Esc; then the record holds what the screen shows.
  void Run() {
    FormLoop form(kFields, values_);
    ShowZeros();
    for (;;) {
      const Key key = form.EditCurrent([this](int field, Key) { return Check(field); });
      ShowZeros();
      // An Esc comes back only after Check has accepted the field, so the last field edited is
      // checked too.
      if (key == kEsc) break;
      form.Move(key);
    }
    setup_.SetPageLength(numbers_.page_length);
    setup_.SetLeftMargin(numbers_.left_margin);
    setup_.SetDelay(numbers_.delay);
  }

 private:
  // False keeps the cursor in the field. Only the codes can be refused; the other checks put a
  // usable value in place of a bad one and let the user go on.
  bool Check(int field) {
    switch (field) {
      case kSetupInit: return CodesValid(setup_.InitCodes());
      case kSetupReset: return CodesValid(setup_.ResetCodes());
      case kSetupPageLength:
        // An emptied field counts as 0, so it and negative numbers give 66.
        if (numbers_.page_length < 1) numbers_.page_length = 66;
        return true;
      case kSetupDevice:
        if (Trim(setup_.Device()).empty()) setup_.SetDevice("PRN");
        return true;
      case kSetupTractorFeed:
        setup_.SetTractorFeed(setup_.TractorFeed() == 'N' || setup_.TractorFeed() == 'n' ? 'N' : 'Y');
        return true;
      default: return true;
    }
  }

  static bool CodesValid(std::string_view codes) {
    std::string bytes;
    if (!ParsePrinterCodes(codes, bytes)) return false;  // CursorOffset is at the fault
    // The setting is shared, so it goes back to 0 lest the next field start at an old fault.
    settings().CursorOffset = 0;
    return true;
  }

  void ShowZeros() const {
    ShowZeroAsDigit(kSetupLeftMargin, numbers_.left_margin);
    ShowZeroAsDigit(kSetupDelay, numbers_.delay);
  }

  PrinterSetup& setup_;
  // Has to stand before `values_`, which is set up from its members.
  Numbers numbers_;
  std::array<FieldValue, kSetupFieldCount> values_;
};

// Another station may change the setup or hold the file meanwhile: the
// save is then repeated, reading the setup again to learn whether it is
// there to update.
void StoreSetup(PositionBlock block, std::span<uint8_t> key_buffer, const PrinterSetup& setup,
                bool is_new) {
  std::array<uint8_t, PrinterSetup::kSize> record;
  for (;;) {
    std::copy(setup.Bytes().begin(), setup.Bytes().end(), record.begin());
    uint16_t length = uint16_t(record.size());
    const Status status = BtrieveOp(is_new ? kInsert : kUpdate, block, record, length, key_buffer,
                                    0, kInUseStatuses);
    if (!InUse(status)) return;
    PrinterSetup stored;
    // The user's edits stay in `setup`; `stored` is read for its status, and to make the record
    // current again for an Update. If the record was deleted meanwhile, status 4 turns the next
    // try into an Insert.
    const Status read = ReadPrinterSetup(block, key_buffer, setup.Identifier(), stored);
    if (read != kOk && read != kKeyNotFound) return;
    is_new = read == kKeyNotFound;
  }
}

}  // namespace

void ShowPrinterSetupScreen() {
  PutCentred(0, "PRINTER SETUP");
  PutRule(1);
  for (const Label& label : kLabels) PutText(label.row, 0, settings().TitleAttr, label.text);
  PutRule(12);
  PutCentred(13, "Esc-Done");
}

Key EditPrinterSetup(std::string_view product_code, std::string_view identifier) {
  std::vector<uint8_t> position, key_buffer;
  // Asked for before the screen is cleared, so short memory leaves the old screen and only adds
  // the message.
  if (!TryAllocate(position, kPositionBlockSize) || !TryAllocate(key_buffer, kKeyBufferSize)) {
    ShowNoMemory("[EditPrinterSetup]");
    return 0;
  }
  for (int row = 0; row < kScreenRows; ++row) ClearLine(row, settings().TitleAttr);
  const PositionBlock block(position.data(), kPositionBlockSize);
  if (OpenPrinterSetupFile(PrinterSetupFileName(product_code), block) != kOk) return 0;

  PrinterSetup& setup = printer_setup();
  // Reads straight into the current setup, so edits change what the printing code uses even when
  // the save fails. After a failed read it holds the defaults.
  const Status status = ReadPrinterSetup(block, key_buffer, identifier, setup);
  if (status != kOk && status != kKeyNotFound) {
    ClosePrinterSetupFile(block);
    return 0;
  }
  ShowPrinterSetupScreen();
  SetupEditor(setup).Run();
  // A setup left unchanged is not written, so looking at a new report adds no record. Status 4 of
  // the first read selects the Insert.
  if (settings().RecordChanged) StoreSetup(block, key_buffer, setup, status == kKeyNotFound);
  ClosePrinterSetupFile(block);
  return kEsc;
}

}  // namespace zeb
