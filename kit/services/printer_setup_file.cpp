// Opening, creating and reading the printer setup file.
#include "kit/services/printer_setup_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kit/screen/keyboard.h"
#include "kit/screen/memory.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "kit/services/printer_setup.h"
#include "platform/recordmgr/create_buffer.h"

namespace zeb {
namespace {

constexpr uint16_t kPageSize = 512;
constexpr uint16_t kKeyFlags = 0x22;  // modifiable, alternate collating sequence
// The key covers eight of the identifier's nine characters, and the flags do not allow duplicates,
// so identifiers must differ within the first eight.
constexpr uint16_t kKeyLength = 8;
constexpr size_t kSpecBufferSize = 298;
constexpr size_t kNameBufferSize = 80;
constexpr int kMessageRow = 24;

// The DOS name as the Open and Create key buffer; one too long for it is
// left empty, which the record manager refuses as a bad file name.
std::array<uint8_t, kNameBufferSize> NameKey(std::string_view path) {
  std::array<uint8_t, kNameBufferSize> key{};
  // The test is strict so that a zero always ends the name: 79 characters fit, 80 leave the key
  // empty.
  if (path.size() < key.size()) std::copy(path.begin(), path.end(), key.begin());
  return key;
}

}  // namespace

std::string PrinterSetupFileName(std::string_view product_code) {
  return DataPath(std::string(product_code) + "PSU.DAT", true);
}

Status OpenPrinterSetupFile(std::string_view path, PositionBlock position, int mode) {
  auto key = NameKey(path);
  uint16_t length = 0;
  bool made = false;
  return OpenCreatingIfMissing(
      [&] { return BtrieveOp(kOpen, position, {}, length, key, mode, "\x0C"); },
      [&] { return CreatePrinterSetupFile(path, position); }, made);
}

std::vector<uint8_t> PrinterSetupFileSpec() {
  // Key positions count from 1, so the key starts at the identifier, offset 0 of the record. The
  // collating table folds capitals to small letters, which makes "FORM1" and "form1" the same key.
  return CreateBufferBuilder(PrinterSetup::kSize, kPageSize, 0)
      .Key({{1, kKeyLength, kKeyFlags}})
      .UpperAlt(CaseFold::kUpperToLower)
      .Bytes();
}

Status CreatePrinterSetupFile(std::string_view path, PositionBlock position) {
  std::vector<uint8_t> spec;
  if (!TryAllocate(spec, kSpecBufferSize)) {
    PutText(kMessageRow, 0, settings().InputAttr, "Not enough memory to create Printer Setup File");
    // Holds the message on the screen until a key is pressed.
    GetKey();
    return kSetupNoMemory;
  }
  const std::vector<uint8_t> built = PrinterSetupFileSpec();
  std::copy_n(built.begin(), std::min(built.size(), spec.size()), spec.begin());
  // Cut to the length built, so that no unused bytes are passed on as part of the specification.
  spec.resize(std::min(built.size(), spec.size()));
  auto key = NameKey(path);
  return CreateMissingFile(position, spec, key);
}

void ClosePrinterSetupFile(PositionBlock position) {
  uint16_t length = 0;
  std::array<uint8_t, 1> key{};
  BtrieveOp(kClose, position, {}, length, key, 0, "");
}

Status ReadPrinterSetup(PositionBlock position, std::span<uint8_t> key_buffer,
                        std::string_view identifier, PrinterSetup& setup) {
  // The defaults go in first, so after any failure, a missing record included, `setup` is still
  // usable. This also gives the identifier its blank-filled form, which the key must have to match
  // stored records.
  setup = DefaultPrinterSetup(identifier);
  std::fill(key_buffer.begin(), key_buffer.end(), uint8_t(0));
  const std::string_view key = setup.Identifier();
  std::copy_n(key.begin(), std::min(key.size(), key_buffer.size()), key_buffer.begin());
  std::array<uint8_t, PrinterSetup::kSize> record{};
  // Goes in as the room for the record and comes back as the length read.
  uint16_t length = uint16_t(record.size());
  const Status status = BtrieveOp(kGetEqual, position, record, length, key_buffer, 0, "\x04");
  // A record shorter than 206 bytes replaces only its own part; the rest keeps the defaults.
  if (status == kOk)
    std::copy_n(record.begin(), std::min<size_t>(length, record.size()), setup.Bytes().begin());
  return status;
}

Status RetrievePrinterSetup(std::string_view product_code, std::string_view identifier) {
  // Set before anything can fail, so an early return leaves this report's defaults and not the
  // setup of the report before.
  printer_setup() = DefaultPrinterSetup(identifier);
  std::vector<uint8_t> position;
  if (!TryAllocate(position, kPositionBlockSize)) {
    ShowNoMemory("[RetrievePrinterSetup]");
    return kSetupNoMemory;
  }
  // The block is only a view of `position`, which must live until the file is closed.
  const PositionBlock block(position.data(), kPositionBlockSize);
  Status status = OpenPrinterSetupFile(PrinterSetupFileName(product_code), block, kOpenReadOnly);
  if (status != kOk) return status;

  std::array<uint8_t, kNameBufferSize> key{};
  status = ReadPrinterSetup(block, key, identifier, printer_setup());
  // Closes after a failed read too; the caller gets the status of the read, not of the close.
  ClosePrinterSetupFile(block);
  return status;
}

}  // namespace zeb
