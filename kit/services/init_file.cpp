// The readers of the initialization file. The file is read whole (it is
// 628 bytes at most) and taken apart from memory, so a short or damaged
// file can never be read past.
#include "kit/services/init_file.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/services/data_path.h"
#include "kit/services/init_file_layout.h"
#include "kit/services/init_settings.h"
#include "platform/dos/data_file.h"
#include "platform/dos/dos_names.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

using namespace init_file;
using Bytes = std::span<const uint8_t>;

// The file the last reading was of, as the host names it, with the reason
// when it is no readable file; the fatal messages name it.
std::string read_file_name;

// At most kFileSize bytes of the file; nullopt when it cannot be opened or
// is no regular file (a FIFO would hang the start). A read error ends what
// was read there, as a short file would.
std::optional<std::vector<uint8_t>> ReadFileStart(const std::string& dos_name) {
  const std::string path = HostPath(dos_name);
  const DataFileStatus status = CheckDataFile(path);
  std::error_code ignored;  // the name as given serves then
  read_file_name = std::filesystem::absolute(path, ignored).string();
  if (status == DataFileStatus::kNotAFile || status == DataFileStatus::kNoPermission)
    read_file_name += ": " + std::string(DataFileProblem(status));
  if (status == DataFileStatus::kNotAFile) return std::nullopt;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes(kFileSize);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  return bytes;
}

std::string TextAt(Bytes bytes, size_t offset, size_t room) {
  std::string text;
  for (size_t i = offset; i < offset + room && bytes[i] != 0; ++i) text += char(bytes[i]);
  return text;
}

// The block at `offset` when the file holds all of it.
std::optional<Bytes> Block(Bytes file, size_t offset, size_t size) {
  if (file.size() < offset + size) return std::nullopt;
  return file.subspan(offset, size);
}

void ReadLaterBlocks(Bytes file, InitSettings& out) {
  // A block the file lacks gives its default, not what an earlier reading left.
  const InitSettings defaults;
  out.CompFileName = defaults.CompFileName;
  out.LowestCompId = defaults.LowestCompId;
  out.HighestCompId = defaults.HighestCompId;
  out.LaunchFlags = defaults.LaunchFlags;
  out.CommandProcessor = defaults.CommandProcessor;
  if (auto b = Block(file, kCompFileNameAt, kCompFileNameSize)) {
    const std::string name = TextAt(*b, 0, kCompFileNameSize);
    if (!name.empty()) out.CompFileName = name;
  }
  if (auto b = Block(file, kLowestCompIdAt, kCompIdSize)) out.LowestCompId = TextAt(*b, 0, kCompIdSize);
  if (auto b = Block(file, kHighestCompIdAt, kCompIdSize)) out.HighestCompId = TextAt(*b, 0, kCompIdSize);
  if (auto b = Block(file, kLaunchAt, kLaunchSize)) {
    out.LaunchFlags = LoadU16(&(*b)[kLaunchFlags]);
    out.CommandProcessor = TextAt(*b, kCommandProcessor, kCommandProcessorSize);
  }
}

// A missing block leaves the defaults, which pass every check.
void ReadRanges(Bytes file, InitSettings& out) {
  auto reals = [&](size_t at, std::array<float, 4>& values, float low, float high, float fallback) {
    const auto b = Block(file, at, kRealsSize);
    for (size_t i = 0; i < values.size(); ++i) {
      const float v = b ? std::bit_cast<float>(LoadU32(&(*b)[i * 4])) : fallback;
      values[i] = v >= low && v <= high ? v : fallback;  // NaN fails too
    }
  };
  auto integers = [&](size_t at, std::array<int16_t, 4>& values, int low, int high, int16_t fallback) {
    const auto b = Block(file, at, kIntegersSize);
    for (size_t i = 0; i < values.size(); ++i) {
      const int16_t v = b ? LoadI16(&(*b)[i * 2]) : fallback;
      values[i] = v >= low && v <= high ? v : fallback;
    }
  };
  reals(kBlock6At, out.Block6Reals, 9.0f, 11.0f, 9.8f);
  reals(kBlock7At, out.Block7Reals, 100.0f, 140.0f, 120.0f);
  integers(kBlock8At, out.Block8Integers, 1, 300, 120);
  integers(kBlock9At, out.Block9Integers, 1, 999, 120);
  integers(kBlock10At, out.Block10Integers, 1, 99, 5);
}

PrinterEntry EntryAt(Bytes record, size_t at) {
  return {TextAt(record, at + kEntryName, kEntryNameSize),
          TextAt(record, at + kEntryText, kEntryTextSize), LoadU16(&record[at + kEntryValue]),
          TextAt(record, at + kEntryText2, kEntryText2Size),
          TextAt(record, at + kEntryText3, kEntryText3Size)};
}

uint16_t OneOf(uint16_t value, std::initializer_list<uint16_t> allowed) {
  for (uint16_t a : allowed)
    if (value == a) return value;
  return 0;
}

// What both readers take: the attributes, the fill character, the insert
// mode and the laser page switch.
void ReadCommonSettings(Bytes record, Settings& screen, InitSettings& out) {
  for (const Attribute& a : kAttributes) screen.*a.value = record[a.offset];
  screen.InsertMode = record[kInsertMode] != 0;
  out.PhotoLayout = record[kPhotoLayout] != 0;
}

void ReadRecord(Bytes record, Settings& screen, InitSettings& out) {
  ReadCommonSettings(record, screen, out);
  for (const ScreenFlag& f : kScreenFlags) screen.*f.value = record[f.offset] != 0;
  for (const Flag& f : kFlags) out.*f.value = record[f.offset] != 0;
  const uint16_t highlight = LoadU16(&record[kHighlightAttr]);
  screen.HighlightAttr = highlight != 0 ? uint8_t(highlight) : uint8_t(screen.FieldAttr | 0x80);
  out.AdjustmentMark = TextAt(record, kAdjustmentMark, kAdjustmentMarkSize);
  out.MarketPath = TextAt(record, kMarketPath, kMarketPathSize);
  for (size_t i = 0; i < out.PrinterEntries.size(); ++i)
    out.PrinterEntries[i] = EntryAt(record, kPrinterEntries + i * kPrinterEntrySize);
  out.RoundingIncrement = OneOf(LoadU16(&record[kRoundingIncrement]), {0, 100, 500});
  const uint16_t life = LoadU16(&record[kEconomicLife]);
  out.EconomicLife = life >= 200 ? 100 : life;
  out.Increment446 = OneOf(LoadU16(&record[kIncrement446]), {0, 100, 500, 1000});
}

// The message, then the file's real name on a line of its own.
[[noreturn]] void EndProgram(InitFileStatus status) {
  std::printf("%.*s\n", int(InitFileMessage(status).size()), InitFileMessage(status).data());
  std::printf("%s\n", read_file_name.c_str());
  std::fflush(stdout);
  std::exit(EXIT_FAILURE);
}

}  // namespace

std::string_view InitFileMessage(InitFileStatus status) {
  switch (status) {
    case InitFileStatus::kOk: return "";
    case InitFileStatus::kNotFound: return "File \"INITFILE\")not found program terminated.";
    case InitFileStatus::kReadError: return "error on reading \"INITFILE\". Program terminated";
    case InitFileStatus::kInvalid: return "Invalid Initialization file. Program terminated";
  }
  return "";
}

InitFileStatus ReadInitFile() {
  // Read only: the modules never write the parent's file.
  const auto file = ReadFileStart(DataPath("ZEBINIT.DAT", true));
  if (!file) return InitFileStatus::kNotFound;
  if (file->size() < kRecordSize) return InitFileStatus::kReadError;
  const Bytes record = Bytes(*file).first(kRecordSize);
  if (TextAt(record, kProductCode, kProductCodeSize) != "ZEB") return InitFileStatus::kInvalid;

  InitSettings out = init_settings();
  Settings screen = settings();
  ReadLaterBlocks(*file, out);
  ReadRanges(*file, out);
  ReadRecord(record, screen, out);
  init_settings() = out;
  settings() = screen;
  return InitFileStatus::kOk;
}

bool ReadInitFileOrExit() {
  const InitFileStatus status = ReadInitFile();
  if (status != InitFileStatus::kOk) EndProgram(status);
  return settings().BiosOutput;
}

InitFileStatus ReadLaserInitFile(std::string_view product_code) {
  const auto file = ReadFileStart(DataPath(std::string(product_code) + "init.dat", true));
  if (!file) return InitFileStatus::kNotFound;
  if (file->size() < kRecordSize) return InitFileStatus::kReadError;
  const Bytes record = Bytes(*file).first(kRecordSize);
  ReadCommonSettings(record, settings(), init_settings());
  init_settings().LaserWord12 = LoadU16(&record[kLaserWord12]);
  return InitFileStatus::kOk;
}

void ReadLaserInitFileOrExit(std::string_view product_code) {
  if (ReadLaserInitFile(product_code) == InitFileStatus::kReadError)
    EndProgram(InitFileStatus::kReadError);
}

}  // namespace zeb
