// Finding, creating and opening ADDM.DAT.
#include "market/report/market_file.h"

#include <cerrno>

#include "kit/services/data_path.h"
#include "kit/services/init_settings.h"
#include "kit/services/missing_file.h"
#include "market/report/shared_file.h"
#include "market/report/store_record.h"
#include "platform/dos/dos_names.h"
#include "platform/recordmgr/create_buffer.h"
#include "platform/recordmgr/file_spec.h"

namespace zeb {
namespace {

constexpr std::string_view kFileName = "ADDM.DAT";
constexpr size_t kProgramNameLength = 7;  // what the market path ends with
constexpr uint16_t kPageSize = 1024;
constexpr uint16_t kCaseBlindModifiable = 0x32, kBinaryModifiable = 0x06;
constexpr uint16_t kDateDuplicates = 0x103;

}  // namespace

std::string MarketFilePath() {
  const std::string& market_path = init_settings().MarketPath;
  std::string name;
  // The length is tested before the subtraction because size() is unsigned: a 6-character path
  // would wrap around to a huge count. "C:\ZEB\ZEBMKT2" has 14 characters, so its first 7,
  // "C:\ZEB\", go before the file name.
  if (market_path.size() >= kProgramNameLength)
    name = market_path.substr(0, market_path.size() - kProgramNameLength);
  name += kFileName;
  return DataPath(name, true);
}

std::vector<uint8_t> MarketFileSpec() {
  // Key positions count from 1: bytes 1-10 and 11-12 form key 0 and bytes 13-16 key 1, which
  // together fill the 16-byte store header. A change to the header's layout has to be made here
  // too.
  std::vector<uint8_t> spec = CreateBufferBuilder(kStoreHeaderSize, kPageSize, kVariableLength)
                                  .Key({{1, 10, kCaseBlindModifiable}, {11, 2, kBinaryModifiable}})
                                  .Key({{13, 4, kDateDuplicates, kTypeDate}})
                                  .UpperAlt(CaseFold::kUpperToLower)
                                  .Bytes();
  spec.push_back(0);  // handed over one byte longer, as it always was
  return spec;
}

std::string MissingMarketFileRefusal() {
  const int error = WhyMissingCannotBeMade(HostPath(MarketFilePath()));
  if (error == 0) return {};
  // EROFS alone gets the disk message; every other error number is reported as a missing
  // permission.
  return MapStatusMessage(error == EROFS ? MapStatus::kReadOnlyDisk : MapStatus::kNoWritePermission,
                          kFileName);
}

Status OpenMarketFile(BtrieveFile& file, int mode) {
  // Only a read-only open stops here; in any other mode the open goes on to OpenOrCreate.
  if (mode == kOpenReadOnly && !MissingMarketFileRefusal().empty()) return kFileNotFound;
  bool made = false;
  return file.OpenOrCreate(MarketFilePath(), mode, MarketFileSpec(), made);
}

void CloseMarketFile(BtrieveFile& file) {
  // The test lets callers close after a failed open, or a second time.
  if (file.IsOpen()) file.Close();
}

}  // namespace zeb
