// The recovery file of a module's unsaved work on one report: what the
// module had typed and not saved when its terminal went away, kept in the
// data directory beside the report (REPORT01.RPT: REPORT01.MKR for
// ZEBMKT2, REPORT01.XCR for ZEBXCOM) and offered at the next start. The
// framing is the same for both modules; what the parts hold is each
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
RecoveryRead ReadRecoveryFile(const std::string& path, RecoveryFile& file);

// The recovery file of the report file `report_path` for the module's
// file `extension` ("MKR", "XCR"): the report's name with that extension.
std::string RecoveryFilePath(std::string_view report_path, std::string_view extension);

// Moves the file at `path` aside to PATH.old, replacing an earlier one.
bool KeepRecoveryFileAside(const std::string& path);

// "01/02/2027 04:01": the local date and time of `written`, as the
// restore question shows it.
std::string RecoveryTimeText(int64_t written);

// Row 24: "Unsaved changes from <RecoveryTimeText> were kept. Restore them?
// (Y/N)"; it has no default (Enter answers nothing). True on Y.
bool AskToRestoreKeptWork(int64_t written);

}  // namespace zeb
