// The laser pages on the real printer: the program's printer stream,
// bracketed by the current printer setup's codes, with its delay after
// page and the raw file copy of the download.
#pragma once

#include "laser/printer_output.h"

namespace zeb {

// Uses printer_setup() as it stands when each call is made (the caller
// loads the "ADDENDUM" setup first) and ThePrinterStream().
class SetupPrinter final : public LaserPrinter {
 public:
  void Write(std::string_view bytes) override;
  void Flush() override;
  void Initialize() override;
  void Reset() override;
  void WaitAfterPage() override;
  void CopyFiles(std::string_view pattern) override;
};

}  // namespace zeb
