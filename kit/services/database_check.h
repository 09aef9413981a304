// The programs' start-up check of the office database server (when the
// data directory's ZEBDB.CONF or ZEB_DATABASE names one).
#pragma once

namespace zeb {

// When the data directory's files are on a database server that cannot be
// used, writes "Office database not available. Program terminated" and the
// reason (which server, why) on the next line to standard output, and ends
// the program, as a missing initialization file does.
void CheckDatabaseServerOrExit();

}  // namespace zeb
