// ADDM.DAT, the store in which the add-on modules keep what they add to a
// report: one record per report and module, keyed by the report's file
// number and a record type (store_record.h). ZEBMKT2 keeps type 2
// (market_record.h), ZEBXCOM type 3; both open and close the file here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/services/btrieve_file.h"

namespace zeb {

// The DOS name of the store: the initialization file's market path
// (init_settings().MarketPath) without its last 7 characters (a shorter
// text counts as empty), then "ADDM.DAT", looked up with DataPath (must
// exist), so that a copy in the user's numbered directory is preferred.
std::string MarketFilePath();

// The 330-byte Create specification: variable-length records of at least
// 16 bytes, page size 1024; key 0 = file number (10 bytes, case-blind
// through "UPPERALT") + record type (16 bits, binary); key 1 = date of the
// last save (4 bytes, date type, duplicates).
std::vector<uint8_t> MarketFileSpec();

// Opens the store into `file` with the open `mode` (0 normal, -2 read
// only), creating it first when it is missing (never over the store
// another station made meanwhile). A read-only open of a store that is
// missing where none can be made (MissingMarketFileRefusal) makes none
// and returns 12 without a word: nothing is stored there to read. Returns
// 0 when open; any other failure has been shown on row 24 and `file` is
// then not open.
Status OpenMarketFile(BtrieveFile& file, int mode = kOpenNormal);

// Why the missing store cannot be made where it belongs, named by its
// file name ("ADDM.DAT: on a read-only disk", "ADDM.DAT: no permission to
// write it"); empty when it is there or can be made.
std::string MissingMarketFileRefusal();

// Closes the store if it is open.
void CloseMarketFile(BtrieveFile& file);

}  // namespace zeb
