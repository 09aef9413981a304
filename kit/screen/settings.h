// The settings every screen shares, one set per program: colours, editing
// habits and display switches. Start-up fills them from the initialization
// file; until then they hold the built-in values below.
#pragma once

#include <cstdint>

namespace zeb {

struct Settings {
  // Attributes (low nibble foreground, bits 4-6 background, bit 7 blink).
  uint8_t NormalAttr = 0x1F;     // menu and list text
  uint8_t BorderAttr = 0x1E;     // frames, titles, hot letters
  uint8_t SelectAttr = 0x70;     // the selected menu item, warnings
  uint8_t FieldAttr = 0x30;      // data fields at rest
  uint8_t InputAttr = 0x4F;      // the field being edited, row-24 messages
  uint8_t TitleAttr = 0x1B;      // screen labels and headings
  uint8_t HighlightAttr = 0xB0;  // flagged values on the market screens
  uint8_t FillChar = ' ';        // pads an empty field on display

  // Editing habits and flags of the field editor.
  bool InsertMode = false;
  bool KeepAtFieldEnd = false;  // false: typing the last position skips on
  bool EditChanged = false;     // the last edit changed its text
  bool RecordChanged = false;   // the screen's record needs saving
  int CursorOffset = 0;         // cursor position within the field edited
  int RightMargin = 79;
  int LeftMargin = 0;

  // Display switches.
  bool ThousandsSeparators = true;
  bool SignAtLeft = false;
  bool BiosOutput = false;  // screen output through the (emulated) video BIOS
};

// The program's one set of settings.
Settings& settings();

// Puts every setting back to its built-in value (a test's fresh start).
void ResetSettings();

}  // namespace zeb
