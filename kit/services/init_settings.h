// The settings of the initialization file that are not screen settings:
// the comp file and its numbering, the arithmetic and display switches of
// the market screens, the printer entries and the laser page switches. One
// set per program; ReadInitFile fills it (the screen settings go to
// kit/screen/settings.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zeb {

// One of the three form printer entries of the initialization record.
struct PrinterEntry {
  std::string Name;   // 11 bytes; "laser" or "/MA" in it means laser mode
  std::string Text;   // 43 bytes
  uint16_t Value = 0;
  std::string Text2;  // 5 bytes
  std::string Text3;  // 3 bytes
};

struct InitSettings {
  // The blocks after the initialization record.
  std::string CompFileName = "ZEBCOMPS.DAT";
  std::string LowestCompId = "          1";  // comparable numbers, as texts
  std::string HighestCompId = "99999999999";
  uint16_t LaunchFlags = 0;                // read, not used
  std::string CommandProcessor = "COMMAND.COM";
  std::array<float, 4> Block6Reals = {9.8f, 9.8f, 9.8f, 9.8f};          // 9.0-11.0
  std::array<float, 4> Block7Reals = {120.0f, 120.0f, 120.0f, 120.0f};  // 100.0-140.0
  std::array<int16_t, 4> Block8Integers = {120, 120, 120, 120};         // 1-300
  std::array<int16_t, 4> Block9Integers = {120, 120, 120, 120};         // 1-999
  std::array<int16_t, 4> Block10Integers = {5, 5, 5, 5};                // 1-99

  // The initialization record.
  bool PhotoLayout = false;       // laser photo pages: the alternative layout
  uint16_t LaserWord12 = 0;       // offset 12, taken by the laser module only
  bool ImportAsPrivate = false;   // comps saved from the grid are private
  std::string AdjustmentMark;     // the net adjustment's plus or minus mark
  std::string MarketPath;         // the market report store is found from it
  std::array<PrinterEntry, 3> PrinterEntries;
  uint16_t RoundingIncrement = 0;  // 0, 100 or 500
  bool UpperCaseRatings = false;   // expanded one-letter ratings in capitals
  bool NoAutomaticSign = false;    // rating adjustments get no sign by themselves
  bool ColourDifferingAdjustments = false;  // equal descriptions, different adjustments
  bool AutoOpenWindows = false;    // financing and market summary windows
  bool OfferToSaveComps = false;   // when the market module ends
  bool AskCompFile = false;        // comp file list menu on opening the comp screens
  bool NeighborhoodOnLine2 = false;
  bool RetraceWait = false;        // handed to the screen layer, which never waits
  uint16_t EconomicLife = 0;       // years, below 200
  uint16_t Increment446 = 0;       // 0, 100, 500 or 1000; read, not used

  // The horizontal motion index of the body font of the comments addendum.
  float BodyFontMotionIndex() const { return Block6Reals[0]; }
};

// The program's one set.
InitSettings& init_settings();

// Puts every setting back to its built-in value (a test's fresh start).
void ResetInitSettings();

}  // namespace zeb
