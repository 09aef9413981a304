// The printer for one print run of the Laser Addendums menu. Every
// addendum brackets its pages with the setup's initialization and reset
// codes, but the run is one job: the setup's device is opened at the
// first initialization and the job ends with the run. A device file so
// holds the pages of every addendum printed, where opening it again for
// each addendum would keep only the last one.
#pragma once

#include "laser/printer_output.h"
#include "laser/setup_printer.h"

namespace zeb {

class AddendaRunPrinter final : public LaserPrinter {
 public:
  AddendaRunPrinter() = default;
  // Ends the job: the printer stream is on PRN again.
  ~AddendaRunPrinter() override;
  AddendaRunPrinter(const AddendaRunPrinter&) = delete;
  AddendaRunPrinter& operator=(const AddendaRunPrinter&) = delete;

  void Write(std::string_view bytes) override { printer_.Write(bytes); }
  void Flush() override { printer_.Flush(); }
  // The first opens the setup's device as InitializePrinter does; each
  // sends the initialization codes.
  void Initialize() override;
  // Sends the reset codes; the device stays open for the next addendum.
  void Reset() override;
  void WaitAfterPage() override { printer_.WaitAfterPage(); }
  void CopyFiles(std::string_view pattern) override { printer_.CopyFiles(pattern); }

 private:
  SetupPrinter printer_;
  bool started_ = false;
};

}  // namespace zeb
