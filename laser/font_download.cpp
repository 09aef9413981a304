// DownloadFontsAndForms. Fonts go first so that the forms' macros find
// them already in the printer.
#include "laser/font_download.h"

#include <string>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb {

void DownloadFontsAndForms(LaserPrinter& printer) {
  printer.Initialize();
  PutText(23, 0, settings().TitleAttr, "Loading fonts...");
  printer.CopyFiles("*.fnt");
  PutText(23, 0, settings().TitleAttr, "Loading forms...");
  printer.CopyFiles("*.frm");
  PutText(23, 0, settings().TitleAttr, std::string(16, ' '));
  printer.Reset();
}

}  // namespace zeb
