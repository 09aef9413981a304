// Fuzzes the initialization file reader on any file bytes: what it read,
// written back as a whole file, reads again, and from then on the file
// reads back as written (nothing read is out of range or longer than its
// room). The first writing may differ: the file's 16-bit highlight word
// holds more values than the one-byte attribute read from it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/services/data_path.h"
#include "kit/services/init_file.h"
#include "kit/services/init_file_writer.h"
#include "kit/services/init_settings.h"

namespace {

// Every run reads from the same private directory, the current one.
void EnterScratchDirectory() {
  static const bool entered = [] {
    char pattern[] = "/tmp/zebinit-fuzz-XXXXXX";
    return mkdtemp(pattern) != nullptr && chdir(pattern) == 0;
  }();
  if (!entered) std::abort();
}

void WriteInit(const uint8_t* data, size_t size) {
  std::ofstream out("ZEBINIT.DAT", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out.flush()) std::abort();
}

zeb::InitFileStatus ReadFresh() {
  zeb::ResetSettings();
  zeb::ResetInitSettings();
  return zeb::ReadInitFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDirectory();
  zeb::DirectoryNumber = 0;
  WriteInit(data, size);

  zeb::ResetSettings();
  zeb::ResetInitSettings();
  zeb::ReadLaserInitFile("ZEB");

  if (ReadFresh() != zeb::InitFileStatus::kOk) return 0;
  std::vector<uint8_t> written;
  for (int round = 0; round < 2; ++round) {
    written = zeb::BuildInitFile(zeb::settings(), zeb::init_settings());
    WriteInit(written.data(), written.size());
    if (ReadFresh() != zeb::InitFileStatus::kOk) std::abort();
  }
  if (zeb::BuildInitFile(zeb::settings(), zeb::init_settings()) != written) std::abort();
  return 0;
}
