// ZEBPSU.DAT, the printer setups of the product's reports: 206-byte
// records, one per report, keyed on the first 8 characters of the
// identifier without regard to case. The file is "%sPSU.DAT" of the
// product code, found with DataPath and created on first use.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/services/btrieve.h"
#include "kit/services/printer_setup.h"

namespace zeb {

// What CreatePrinterSetupFile, RetrievePrinterSetup and EditPrinterSetup
// answer when memory is short.
constexpr Status kSetupNoMemory = 1;

// DataPath of "%sPSU.DAT" (must exist).
std::string PrinterSetupFileName(std::string_view product_code);

// Opens the DOS-named file in `mode` (kOpenReadOnly where nothing is
// written, so a read-only data directory still gives its setups); a
// missing one is created and opened again (also when the Create answers
// 85: another station made it meanwhile). Returns the status of the last
// step (errors are shown by BtrieveOp).
Status OpenPrinterSetupFile(std::string_view path, PositionBlock position,
                            int mode = kOpenNormal);

// The Create specification of the file: 206-byte records, page size 512,
// one case-blind key on the identifier.
std::vector<uint8_t> PrinterSetupFileSpec();

// Creates the file (page size 512, one case-blind key). Without memory for
// the create buffer, shows "Not enough memory to create Printer Setup
// File" on row 24 in `InputAttr`, waits for a key and returns 1. A file
// that exists is never replaced: kFileExists (another station made it
// meanwhile) is returned without a message.
Status CreatePrinterSetupFile(std::string_view path, PositionBlock position);

void ClosePrinterSetupFile(PositionBlock position);

// Get Equal of the setup of `identifier` (left-justified in 9 characters
// in `key_buffer`, which holds at least that), status 4 accepted. `setup`
// gets the defaults first, so a stored record shorter than 206 bytes keeps
// the defaults of the fields it lacks; on a failure it holds the defaults.
Status ReadPrinterSetup(PositionBlock position, std::span<uint8_t> key_buffer,
                        std::string_view identifier, PrinterSetup& setup);

// Loads the setup of report `identifier` into printer_setup(), read-only,
// or its defaults when none is stored, the file cannot be opened or memory is
// short ("Not enough memory [RetrievePrinterSetup]"). A stored record
// shorter than 206 bytes keeps the defaults of the fields it lacks.
// Returns the status of the open or of the read (4 when none is stored).
Status RetrievePrinterSetup(std::string_view product_code, std::string_view identifier);

}  // namespace zeb
