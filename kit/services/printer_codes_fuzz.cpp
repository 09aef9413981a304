// Fuzzes the printer-code parser: a valid text gives at most one byte per
// character of it and parses the same twice; an invalid one leaves the
// cursor on a character of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/screen/settings.h"
#include "kit/services/printer_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string output;
  if (zeb::ParsePrinterCodes(text, output) == 1) {
    if (output.size() > text.size()) std::abort();
    std::string again;
    if (zeb::ParsePrinterCodes(text, again) != 1 || again != output) std::abort();
  } else if (const int at = zeb::settings().CursorOffset; at < 0 || size_t(at) > text.size()) {
    std::abort();
  }
  return 0;
}
