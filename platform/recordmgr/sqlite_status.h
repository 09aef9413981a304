// SQLite result codes as record-manager statuses.
#pragma once

#include <sqlite3.h>

#include "platform/recordmgr/codes.h"

namespace zeb {

// `busy` is the status for a lock held by another process: 84 when a write
// met it, 85 when the file as a whole was held.
inline Status SqliteStatus(int rc, Status busy) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return kOk;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return busy;
    case SQLITE_FULL: return kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM: return kAccessDenied;
    case SQLITE_NOTADB: return kNotRecordManagerFile;
    default: return kIoError;
  }
}

}  // namespace zeb
