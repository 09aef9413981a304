// The initialization file from settings, laid out as init_file_layout.h says.
#include "kit/services/init_file_writer.h"

#include <bit>
#include <cstdio>
#include <string>

#include "kit/services/init_file_layout.h"
#include "platform/dos/dos_names.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

using namespace init_file;

// `text` cut to `room`; a shorter text is followed by NULs.
void PutText(std::vector<uint8_t>& bytes, size_t offset, size_t room, std::string_view text) {
  // Only the text's own bytes are written; the NULs are those already in the buffer, so it must be
  // zero-filled. A text as long as its room gets no NUL.
  for (size_t i = 0; i < room && i < text.size(); ++i) bytes[offset + i] = uint8_t(text[i]);
}

void PutRecord(std::vector<uint8_t>& b, const Settings& screen, const InitSettings& init) {
  // A word attribute gets only its low byte here; the high byte keeps the buffer's zero.
  for (const Attribute& a : kAttributes) b[a.offset] = screen.*a.value;
  for (const ScreenFlag& f : kScreenFlags) b[f.offset] = screen.*f.value ? 1 : 0;
  for (const Flag& f : kFlags) b[f.offset] = init.*f.value ? 1 : 0;
  b[kPhotoLayout] = init.PhotoLayout ? 1 : 0;
  StoreU16(&b[kLaserWord12], init.LaserWord12);
  // A highlight of 0 does not read back as 0: with a field attribute of 0x30 it returns as 0xB0.
  StoreU16(&b[kHighlightAttr], screen.HighlightAttr);
  PutText(b, kAdjustmentMark, kAdjustmentMarkSize, init.AdjustmentMark);
  PutText(b, kMarketPath, kMarketPathSize, init.MarketPath);
  for (size_t i = 0; i < init.PrinterEntries.size(); ++i) {
    const PrinterEntry& e = init.PrinterEntries[i];
    // Entry 2 starts at 68 + 2 * 64 = 196 and its value at 250. Five whole entries fit before the
    // rounding increment at 420.
    const size_t at = kPrinterEntries + i * kPrinterEntrySize;
    PutText(b, at + kEntryName, kEntryNameSize, e.Name);
    PutText(b, at + kEntryText, kEntryTextSize, e.Text);
    StoreU16(&b[at + kEntryValue], e.Value);
    PutText(b, at + kEntryText2, kEntryText2Size, e.Text2);
    PutText(b, at + kEntryText3, kEntryText3Size, e.Text3);
  }
  StoreU16(&b[kRoundingIncrement], init.RoundingIncrement);
  // Three letters in a room of four; the reader also requires the NUL left after them.
  PutText(b, kProductCode, kProductCodeSize, "ZEB");
  StoreU16(&b[kEconomicLife], init.EconomicLife);
  StoreU16(&b[kIncrement446], init.Increment446);
}

}  // namespace

// The result is always the full 628 bytes with every block present. Values go in unchecked; the
// ranges are applied when the file is read.
std::vector<uint8_t> BuildInitFile(const Settings& screen, const InitSettings& init) {
  std::vector<uint8_t> b(kFileSize, 0);
  PutRecord(b, screen, init);
  PutText(b, kCompFileNameAt, kCompFileNameSize, init.CompFileName);
  PutText(b, kLowestCompIdAt, kCompIdSize, init.LowestCompId);
  PutText(b, kHighestCompIdAt, kCompIdSize, init.HighestCompId);
  StoreU16(&b[kLaunchAt + kLaunchFlags], init.LaunchFlags);
  PutText(b, kLaunchAt + kCommandProcessor, kCommandProcessorSize, init.CommandProcessor);
  for (size_t i = 0; i < 4; ++i) {
    // Reals take 4 bytes and integers 2, so blocks 6 and 7 advance twice as fast as blocks 8 to
    // 10.
    StoreU32(&b[kBlock6At + i * 4], std::bit_cast<uint32_t>(init.Block6Reals[i]));
    StoreU32(&b[kBlock7At + i * 4], std::bit_cast<uint32_t>(init.Block7Reals[i]));
    StoreI16(&b[kBlock8At + i * 2], init.Block8Integers[i]);
    StoreI16(&b[kBlock9At + i * 2], init.Block9Integers[i]);
    StoreI16(&b[kBlock10At + i * 2], init.Block10Integers[i]);
  }
  return b;
}

bool WriteInitFile(std::string_view dos_name, const Settings& screen, const InitSettings& init) {
  const std::vector<uint8_t> bytes = BuildInitFile(screen, init);
  FILE* file = std::fopen(HostPath(dos_name).c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; it also reports
  // buffered bytes that could not be written out.
  return std::fclose(file) == 0 && written;
}

}  // namespace zeb
