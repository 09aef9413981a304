// The recovery file of a module's unsaved work on one report: what the
// module had typed and not saved when its terminal went away, kept in the
// data directory beside the report (REPORT01.RPT: REPORT01.MKR for
// ZEBMKT2, REPORT01.XCR for ZEBXCOM) and offered at the next start. Work
// kept while that name holds another station's goes beside it, to
// REPORT01.XCR.2 and on (platform/console/hangup_file.h). The framing is the same for both modules; what the parts hold is each
// module's own. Layout (integers little-endian):
//
//   0  "ZEBRECOV"            8 bytes
//   8  module                4 bytes: "MKT2" or "XCOM"
//  12  u16 layout            1
//  14  file number[10]       the report's ADDM.DAT key (FileNumberKey), NUL-padded
//  24  u64 written           seconds since 1970 (UTC) when the work was kept
//  32  u32 part count n
//  36  n parts               each: u32 length, then that many bytes
//  end u32 check             CRC-32 (IEEE) of every byte before it
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/hangup_file.h"

namespace zeb {

struct RecoveryFile {
  std::string module;       // 4 characters
  std::string file_number;  // at most 9 characters
  int64_t written = 0;      // seconds since 1970
  std::vector<std::string> parts;
};

// The bytes of `file`.
std::vector<uint8_t> EncodeRecoveryFile(const RecoveryFile& file);

enum class RecoveryRead { kOk, kMissing, kDamaged };
// Reads and checks the recovery file at `path`: kDamaged for a file that is
// cut short, fails its check or is not a recovery file at all.
// `held`, when given, receives the file's identity.
RecoveryRead ReadRecoveryFile(const std::string& path, RecoveryFile& file,
                              HeldFile* held = nullptr);

// One recovery file found for a report, as read.
struct KeptRecovery {
  RecoveryRead read = RecoveryRead::kMissing;
  RecoveryFile file;
  HeldFile held;  // its name and identity
  std::string Name() const;  // the name without its directory
};
// The recovery files of `path`: PATH and the numbered ones beside it
// (PATH.2 to PATH.99), damaged ones first, then the oldest work first.
std::vector<KeptRecovery> FindKeptRecoveryFiles(const std::string& path);

// The recovery file of the report file `report_path` for the module's
// file `extension` ("MKR", "XCR"): the report's name with that extension.
std::string RecoveryFilePath(std::string_view report_path, std::string_view extension);

// Moves the file at `path` aside to PATH.old, replacing an earlier one.
bool KeepRecoveryFileAside(const std::string& path);
// The same for a file that was read, while its name still holds it.
void KeepRecoveryFileAside(const HeldFile& held);

// "01/02/2027 04:01": the local date and time of `written`, as the
// restore question shows it.
std::string RecoveryTimeText(int64_t written);

// Row 24: "Unsaved changes from <RecoveryTimeText> were kept. Restore them?
// (Y/N)"; it has no default (Enter answers nothing). True on Y.
bool AskToRestoreKeptWork(int64_t written);

}  // namespace zeb
