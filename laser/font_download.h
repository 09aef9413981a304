// The "Load Laser Fonts" key: the user's soft font files (*.fnt), then the
// form macro files (*.frm), sent to the printer as they are.
#pragma once

#include "laser/printer_output.h"

namespace zeb {

// Brackets the copy with the setup's codes and shows its progress on row 23.
void DownloadFontsAndForms(LaserPrinter& printer);

}  // namespace zeb
