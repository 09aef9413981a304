// A file a program wants written when its terminal goes away: on SIGHUP
// (also raised when the terminal stops answering) and SIGTERM, before the
// terminal is put back and the program ends. The program prepares the
// bytes beforehand, whenever what they hold changes; the signal handler
// only writes them, with async-signal-safe calls: to PATH.PID.tmp, synced,
// then renamed to PATH, so that the file is never found half written. SIGKILL
// cannot be caught: what was prepared is then not written.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zeb {

// From now on a hang-up writes `bytes` to `path` (replacing what was
// prepared before). A signal while this runs writes the earlier bytes.
void SetHangupFile(std::string_view path, std::span<const uint8_t> bytes);

// From now on a hang-up writes nothing.
void ClearHangupFile();

// Writes the prepared file now, as the signal handler does; false when
// nothing is prepared or the write failed.
bool WriteHangupFileNow();

}  // namespace zeb
