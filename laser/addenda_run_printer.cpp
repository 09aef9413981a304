// AddendaRunPrinter.
#include "laser/addenda_run_printer.h"

#include "kit/services/printer_control.h"
#include "kit/services/printer_setup.h"
#include "platform/dos/printer_stream.h"

namespace zeb {

AddendaRunPrinter::~AddendaRunPrinter() {
  // A run that never initialized has not opened the device, so the stream is left alone.
  if (started_) ThePrinterStream().ReopenOnPrn();
}

void AddendaRunPrinter::Initialize() {
  if (!started_) {
    // Set before the opening, so the destructor restores PRN even if that throws.
    started_ = true;
    printer_.Initialize();
    return;
  }
  SendPrinterCodes(printer_setup().InitCodes());
}

void AddendaRunPrinter::Reset() { SendPrinterCodes(printer_setup().ResetCodes()); }

}  // namespace zeb
