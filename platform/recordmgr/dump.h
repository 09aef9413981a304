// A readable listing of a record-manager file: its specification, record
// count and records as offset-annotated hex and text.
#pragma once

#include <ostream>
#include <string>

#include "platform/recordmgr/codes.h"

namespace zeb {

// Records in the order of key `key`, or in physical order when key < 0.
// Returns the status that ended the listing (kOk when it ran to the end);
// a file that does not open gives its Open status and writes nothing.
Status DumpFile(const std::string& path, int key, std::ostream& out);

}  // namespace zeb
