// The record-manager call. The engine runs inside the calling process; the
// files are embedded SQLite files shared through SQLite's locking, or
// tables on a database server when the data directory says so
// (engine_choice.h).
//
// Position block: Open writes a magic number (bytes 0-3, "ZRM1") and a
// handle number (bytes 4-7, u32) into the caller's 128 bytes and clears the
// rest; every later call looks the handle up in this process's table of
// open files. A block never opened, closed, clobbered or inherited across
// fork() finds nothing and gets status 3. A child of fork() opens its own
// files: its first call closes the copies of the parent's (in the child
// only; the parent's stations go on), except one in the middle of a batch.
//
// Statuses of this engine beyond the classic ones: Create answers 85 when
// a station of any process has the file open (it is not replaced; open the
// file that is there); Open and Create answer 88 for a file on a network
// file system unless ZEB_NETWORK_FILES=journal (RefusalReason says so).
// With the files on a database server, every call answers 20 while the
// server cannot be reached (Open and Create with the reason).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/recordmgr/codes.h"

namespace zeb {

class RecordFile;

// One operation. `data` is the caller's whole data buffer; `data_length`
// is the data length in (bytes to write, or the room to read into, never
// more than data.size() is used) and out (bytes returned). `key` is the key
// buffer: the key value, or for Open and Create the host path up to a NUL.
// `key_number` is the key path, or the mode of Open (0 normal, -2 read-only;
// other values open normally), or for Create 0 (replace) or -1 (keep an
// existing file: 59). Returns the status; a buffer is only changed as the
// operation documents.
Status RecordManagerCall(int op, std::span<uint8_t, kPositionBlockSize> position_block,
                         std::span<uint8_t> data, uint16_t& data_length,
                         std::span<uint8_t> key, int key_number);

// Why the last Open or Create answered 88 (embedded file on a network file
// system) or 20 (the database server of the file's data directory cannot be
// reached, or its ZEBDB.CONF cannot be used), or why the last call on a
// file on the database server answered 20, 2, 18 or 46 (the server's own
// words), for a message; else empty.
const std::string& RefusalReason();

// The open file behind a position block, or null. For tools and tests.
RecordFile* OpenFileOf(std::span<const uint8_t, kPositionBlockSize> position_block);

}  // namespace zeb
