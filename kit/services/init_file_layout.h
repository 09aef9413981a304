// The byte layout of ZEBINIT.DAT, shared by its reader and its writer: the
// blocks in file order and, as tables, where each setting of the 448-byte
// initialization record lives. Integers are little-endian; a text ends at
// its first NUL or at the end of its room.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/screen/settings.h"
#include "kit/services/init_settings.h"

namespace zeb::init_file {

// Blocks, in file order.
constexpr size_t kRecordSize = 448, kCompFileNameSize = 40, kCompIdSize = 12, kLaunchSize = 60,
                 kRealsSize = 4 * 4, kIntegersSize = 4 * 2;
constexpr size_t kCompFileNameAt = kRecordSize;
constexpr size_t kLowestCompIdAt = kCompFileNameAt + kCompFileNameSize;
constexpr size_t kHighestCompIdAt = kLowestCompIdAt + kCompIdSize;
constexpr size_t kLaunchAt = kHighestCompIdAt + kCompIdSize;
constexpr size_t kBlock6At = kLaunchAt + kLaunchSize;
constexpr size_t kBlock7At = kBlock6At + kRealsSize;
constexpr size_t kBlock8At = kBlock7At + kRealsSize;
constexpr size_t kBlock9At = kBlock8At + kIntegersSize;
constexpr size_t kBlock10At = kBlock9At + kIntegersSize;
constexpr size_t kFileSize = kBlock10At + kIntegersSize;

// Within the program-launch block.
constexpr size_t kLaunchFlags = 0, kCommandProcessor = 40, kCommandProcessorSize = 20;

// Within the initialization record.
constexpr size_t kInsertMode = 0, kPhotoLayout = 7, kLaserWord12 = 12, kAdjustmentMark = 22,
                 kAdjustmentMarkSize = 2, kMarketPath = 24, kMarketPathSize = 40,
                 kPrinterEntries = 68, kPrinterEntrySize = 64, kRoundingIncrement = 420,
                 kHighlightAttr = 432, kProductCode = 436, kProductCodeSize = 4,
                 kEconomicLife = 444, kIncrement446 = 446;

// Within a printer entry.
constexpr size_t kEntryName = 0, kEntryNameSize = 11, kEntryText = 11, kEntryTextSize = 43,
                 kEntryValue = 54, kEntryText2 = 56, kEntryText2Size = 5, kEntryText3 = 61,
                 kEntryText3Size = 3;

// The screen attributes and the fill character. A word holds the
// attribute in its low byte.
struct Attribute {
  size_t offset;
  bool word;
  uint8_t Settings::*value;
};
inline constexpr Attribute kAttributes[] = {
    {4, false, &Settings::FillChar},    {6, false, &Settings::TitleAttr},
    {8, false, &Settings::InputAttr},   {10, true, &Settings::FieldAttr},
    {14, true, &Settings::NormalAttr},  {16, true, &Settings::BorderAttr},
    {18, true, &Settings::SelectAttr},
};

// Booleans: 0 off, any other value on.
struct ScreenFlag {
  size_t offset;
  bool Settings::*value;
};
inline constexpr ScreenFlag kScreenFlags[] = {
    {kInsertMode, &Settings::InsertMode},
    {2, &Settings::KeepAtFieldEnd},
    {424, &Settings::ThousandsSeparators},
    {426, &Settings::SignAtLeft},
    {442, &Settings::BiosOutput},
};

struct Flag {
  size_t offset;
  bool InitSettings::*value;
};
inline constexpr Flag kFlags[] = {
    {21, &InitSettings::ImportAsPrivate},
    {422, &InitSettings::UpperCaseRatings},
    {425, &InitSettings::NoAutomaticSign},
    {427, &InitSettings::ColourDifferingAdjustments},
    {428, &InitSettings::AutoOpenWindows},
    {430, &InitSettings::OfferToSaveComps},
    {435, &InitSettings::AskCompFile},
    {440, &InitSettings::NeighborhoodOnLine2},
    {443, &InitSettings::RetraceWait},
};

}  // namespace zeb::init_file
