// SetupPrinter. Write errors are not reported to the pages: a page goes
// out whole or the printer stream says what failed at the job's end.
#include "laser/setup_printer.h"

#include "kit/services/printer_control.h"
#include "kit/services/printer_copy.h"
#include "kit/services/printer_setup.h"
#include "platform/dos/printer_stream.h"

namespace zeb {

void SetupPrinter::Write(std::string_view bytes) { ThePrinterStream().Write(bytes); }

void SetupPrinter::Flush() { ThePrinterStream().Flush(); }

void SetupPrinter::Initialize() { InitializePrinter(); }

void SetupPrinter::Reset() { ResetPrinter(); }

void SetupPrinter::WaitAfterPage() { WaitSeconds(printer_setup().Delay()); }

void SetupPrinter::CopyFiles(std::string_view pattern) { CopyFilesToPrinter(pattern); }

}  // namespace zeb
