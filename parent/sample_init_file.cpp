// The sample's settings, laid out by the initialization file's writer.
#include "parent/sample_init_file.h"

#include "kit/screen/settings.h"
#include "kit/services/init_file_writer.h"
#include "kit/services/init_settings.h"

namespace zeb {

InitSettings SampleInitSettings() {
  InitSettings init;  // comp file, numbering and blocks 6-10 at their defaults
  init.AdjustmentMark = "X";
  init.PrinterEntries[0].Name = "LaserJet";
  init.RoundingIncrement = 100;
  init.UpperCaseRatings = true;
  init.ColourDifferingAdjustments = true;
  init.OfferToSaveComps = true;
  init.EconomicLife = 60;
  return init;
}

std::vector<uint8_t> SampleInitFile() {
  Settings screen;
  screen.TitleAttr = 0x17;      // labels: grey on blue
  screen.FieldAttr = 0x1E;      // fields at rest: yellow on blue
  screen.InputAttr = 0x70;      // the field being edited, messages: black on grey
  screen.NormalAttr = 0x1F;     // menu text: white on blue
  screen.BorderAttr = 0x1B;     // frames: cyan on blue
  screen.SelectAttr = 0x30;     // highlight bar: black on cyan
  screen.HighlightAttr = 0x1C;  // flagged values: light red on blue
  screen.FillChar = '_';
  screen.InsertMode = false;
  screen.KeepAtFieldEnd = true;
  screen.ThousandsSeparators = true;
  screen.SignAtLeft = false;
  screen.BiosOutput = false;

  return BuildInitFile(screen, SampleInitSettings());
}

}  // namespace zeb
