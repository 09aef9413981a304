// Copying files straight to the printer: the laser module sends its soft
// fonts and forms this way, byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/printer_stream.h"

namespace zeb {

// Whether file name `name` matches the DOS pattern `pattern` (* and ?,
// without regard to case; name and extension are matched apart, so "*.*"
// matches every name and "*" only names without an extension).
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// The host paths of the ordinary files (no directories or devices) that
// match `dos_pattern` ("C:\FORMS\*.SFP"), sorted by name.
std::vector<std::string> FindFiles(std::string_view dos_pattern);

// Sends every file of FindFiles(`dos_pattern`) to ThePrinterStream(),
// unchanged, in 64 KB pieces. A file that cannot be opened or read, or a
// failed write, stops the whole copy and is returned. Without memory for
// the buffer nothing is sent (kOk: there is nothing to report).
PrintStatus CopyFilesToPrinter(std::string_view dos_pattern);

}  // namespace zeb
