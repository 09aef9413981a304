// Printer initialization and reset from the current setup, and the page pause.
#include "kit/services/printer_control.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/screen/memory.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/printer_codes.h"
#include "kit/services/printer_setup.h"
#include "platform/dos/clock.h"

namespace zeb {
namespace {

constexpr size_t kCodeBufferSize = 100;
constexpr int kMessageRow = 24;
constexpr int kSecondsPerDay = 24 * 3600;

// The codes' buffer, taken as every printer routine takes its memory, so
// that a shortage is reported the same way.
bool TakeCodeBuffer(std::string_view tag) {
  std::vector<uint8_t> buffer;
  if (TryAllocate(buffer, kCodeBufferSize)) return true;
  ShowNoMemory(tag);
  return false;
}

// What the last ShowPrintOutcome said of a job that went well.
std::string& PrintedLine() {
  static std::string line;
  return line;
}

}  // namespace

PrintStatus SendPrinterCodes(std::string_view text) {
  std::string codes;
  if (!ParsePrinterCodes(text, codes)) return PrintStatus::kOk;  // cannot be stored so
  return ThePrinterStream().Write(codes);
}

PrintStatus InitializePrinter() {
  if (!TakeCodeBuffer("[InitializePrinter]")) return PrintStatus::kCannotOpen;
  const PrinterSetup& setup = printer_setup();
  ThePrinterStream().SetPageLines(setup.PageLength());
  if (!IsPrnName(setup.Device())) {
    // Blanks typed around the name in the edit screen are not part of it.
    const PrintStatus opened = ThePrinterStream().ReopenOnDevice(Trim(setup.Device()));
    if (opened == PrintStatus::kCannotOpen || opened == PrintStatus::kRefused) return opened;
  }
  return SendPrinterCodes(setup.InitCodes());
}

PrintStatus ResetPrinter() {
  if (!TakeCodeBuffer("[ResetPrinter]")) return PrintStatus::kCannotOpen;
  const PrintStatus sent = SendPrinterCodes(printer_setup().ResetCodes());
  // Ending the job on PRN too: a print command only prints a job it has whole.
  const PrintStatus ended = ThePrinterStream().ReopenOnPrn();
  return sent != PrintStatus::kOk ? sent : ended;
}

std::string PrintOutcomeText(const PrintOutcome& outcome) {
  const std::string where = outcome.to_command
                                ? "the print command \"" + outcome.destination + "\""
                                : outcome.destination;
  const std::string done = (outcome.to_command ? "Sent to " : "Printed to ") + where;
  if (outcome.status == PrintStatus::kOk) return outcome.nothing_printed ? "Nothing printed" : done;
  if (!outcome.delivered) return "Print job failed: " + outcome.problem;
  const bool elsewhere =
      outcome.status == PrintStatus::kRefused || outcome.status == PrintStatus::kCannotOpen;
  return done + (elsewhere ? " instead: " : ", but ") + outcome.problem;
}

const std::string& LastPrintedLine() { return PrintedLine(); }

void ShowPrintOutcome() {
  const std::optional<PrintOutcome> outcome = ThePrinterStream().TakeOutcome();
  if (!outcome) return;
  const std::string text = PrintOutcomeText(*outcome);
  PrintedLine() = outcome->status == PrintStatus::kOk ? text : "";
  if (outcome->status == PrintStatus::kOk) {
    std::string line = text.substr(0, kScreenCols);
    line.resize(kScreenCols, ' ');
    PutText(kMessageRow, 0, settings().FieldAttr, line);
    return;
  }
  ShowMessageLine(text + ".  Press any key...", settings().InputAttr);
}

void WaitSeconds(int seconds) {
  Clock& clock = TheClock();
  int previous = SecondsOfDay(clock.Time());
  int waited = 0;
  while (waited < seconds) {
    clock.Pause();
    const int now = SecondsOfDay(clock.Time());
    waited += ((now - previous) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    previous = now;
  }
}

}  // namespace zeb
